/*
 * Draws one hint at a time, either a lifted run with a ghost card gliding to its target, or a text
 * box. Both kinds begin with clear() and put their drawings in a fresh group_, whose delayed fade
 * ends in clear() again. The table's own cards are touched only in their scale, which clear() has
 * to give back because they do not belong to the group.
 */
#include "screens/game/hint_view.h"

#include <algorithm>


#include "engine/core/runtime.h"
#include "screens/game/drag_controller.h"
#include "screens/game/game_tuning.h"
#include "modules/tamberlo/tamberlo.h"

namespace plenwick {

// The moved card comes first and the cards on it follow; show() relies on this when it takes
// front() as the base and back() as the top.
std::vector<int> HintView::runOf(const solver::SolverMove& move) const {
  std::vector<int> run = {move.cardIndex};
  for (int index : DragController::cardsOnTop(model_, move.cardIndex)) run.push_back(index);
  return run;
}

void HintView::show(const solver::SolverMove& move) {
  clear();
  move_ = move;
  eng::Runtime& rt = app_.rt;
  tamberlo::Display& display = app_.tamberlo->display();
  group_ = display.newGroup(&layer_);
  group_->name = "hint";
  layer_.toFront();

  // the run grows a little in its gold outline
  const std::vector<int> run = runOf(move);
  if (run.empty()) return;
  const auto& base = *table_.card(run.front()).group();
  const auto& top = *table_.card(run.back()).group();
  const double w = kCardArtWidth * base.xScale, h = kCardArtHeight * base.yScale;
  const double height = top.y - base.y + h;
  // The rectangle is placed by its centre. With base.y 200, top.y 260 and h 100, height is 160 and
  // the centre 230; the extra 8 leaves 4 units around the cards.
  auto glow = display.newRoundedRect(group_.get(), base.x, base.y - h / 2 + height / 2, w + 8, height + 8, 12);
  glow->hasFill = false;
  glow->strokeColor = {1.0, 0.78, 0.2, 1};
  glow->strokeWidth = tuning::kHintGlowWidth;
  // The growth multiplies the present scale, so the clear() above must have reset an earlier lift,
  // or two hints would give 1.06 * 1.06.
  for (int index : run) {
    auto& g = table_.card(index).group();
    lifts_.push_back({index, rt.tweens().to(g, {{eng::Prop::XScale, g->xScale * tuning::kHintLift},
                                                {eng::Prop::YScale, g->yScale * tuning::kHintLift}},
                                            {.time = tuning::kHintFade, .easing = eng::Easing::OutQuad})});
  }

  // a ghost of the card slides to where it would lie
  ghost_ = table_.ghostOf(move.cardIndex, *group_);
  ghost_->group()->alpha = tuning::kHintGhostAlpha;
  const eng::Point to = table_.landingSpot(move.to);
  rt.tweens().to(ghost_->group(), {{eng::Prop::X, to.x}, {eng::Prop::Y, to.y}},
                 {.time = tuning::kHintGlide, .easing = eng::Easing::InOutCubic});
  // Waits out the 1500 ms glide, then fades for 250 ms, so the hint ends itself after 1750 ms.
  rt.tweens().to(group_, {{eng::Prop::Alpha, 0}},
                 {.time = tuning::kHintFade, .delay = tuning::kHintGlide, .onComplete = [this](eng::DisplayObject&) {
                    clear();
                  }});
}

void HintView::showMessage(const std::string& text) {
  clear();
  message_ = text;
  tamberlo::Display& display = app_.tamberlo->display();
  group_ = display.newGroup(&layer_);
  group_->name = "hint message";
  layer_.toFront();
  const ScreenFigures& s = app_.screen;
  // On a screen 600 wide the box is 560 and the text wraps at 520, keeping 20 units free on each
  // side of both.
  auto box = display.newRoundedRect(group_.get(), s.W / 2, s.H / 2, std::min(640.0, s.W - 40), 90, 18);
  box->fill = {0, 0, 0, 0.72};
  eng::TextStyle style;
  style.font = app_.fontsBase.serifBold;
  style.size = 26;
  style.align = eng::TextAlign::Center;
  style.wrapWidth = std::min(600.0, s.W - 80);
  display.newText(group_.get(), text, s.W / 2, s.H / 2, style);
  app_.rt.tweens().to(group_, {{eng::Prop::Alpha, 0}},
                      {.time = tuning::kHintFade, .delay = tuning::kHintMessageMs,
                       .onComplete = [this](eng::DisplayObject&) { clear(); }});
}

void HintView::clear() {
  // The lifted run takes its own size back. Only the lift stops: a card of it may be gliding
  // elsewhere by now (an undo), and that glide goes on.
  for (const Lift& lift : lifts_) {
    app_.rt.tweens().cancel(lift.tween);
    // Chosen by the pile the model has the card on now, since it may have changed piles after the
    // lift.
    const double scale = model_.card(lift.cardIndex).position == model::PileKind::stack
                             ? table_.grid().scales.card
                             : table_.grid().scales.stashCard;
    auto& g = table_.card(lift.cardIndex).group();
    g->xScale = g->yScale = scale;
  }
  lifts_.clear();
  move_.reset();
  message_.clear();
  ghost_.reset();
  if (group_) {
    // Stops the pending fade, so that its onComplete cannot clear a later hint.
    app_.rt.tweens().cancelAll(group_.get());
    app_.tamberlo->display().remove(group_);
    group_.reset();
  }
}

}  // namespace plenwick
