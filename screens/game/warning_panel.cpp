/*
 * Builds the move-limit warning and moves it in and out. show() drops calls while active_ is set,
 * replaces the previous panel, lets build() place the parts below the screen's bottom edge, and
 * queues the rise and the exit. The tweens move the group, while fitScreen() shifts the parts
 * inside it, so the two do not disturb each other.
 */
#include "screens/game/warning_panel.h"

#include "screens/game/game_tuning.h"
#include "engine/core/runtime.h"
#include "modules/tamberlo/tamberlo.h"

namespace plenwick {

void WarningPanel::show(const model::MoveCapacity& capacity) {
  if (active_) return;
  active_ = true;
  app_.timers().performWithDelay(tuning::kWarnRearm, [this](const eng::TimerEvent&) { active_ = false; });

  eng::Runtime& rt = app_.rt;
  if (panel_) {
    // The old panel may still have its delayed exit waiting, so its tweens go before it does.
    rt.tweens().cancelAll(panel_.get());
    panel_->removeSelf();
  }
  panel_ = app_.tamberlo->display().newGroup(&layer_);
  panel_->name = "warning panel";
  panel_->y = 0;
  panel_->alpha = 0;
  layer_.toFront();
  build(capacity, model::moveLimitFor(capacity));

  const auto& look = tuning::kWarningPanel;
  rt.tweens().to(panel_, {{eng::Prop::Y, -look.riseIn}, {eng::Prop::Alpha, 1}}, {.time = look.fadeMs});
  // Queued together with the rise, so the delay counts from now and shownMs includes the time of
  // the rise.
  rt.tweens().to(panel_, {{eng::Prop::Y, -look.riseOut}, {eng::Prop::Alpha, 0}},
                 {.time = look.fadeMs, .delay = look.shownMs});
}

void WarningPanel::build(const model::MoveCapacity& capacity, int limit) {
  const auto& look = tuning::kWarningPanel;
  builtW_ = app_.screen.W;
  builtH_ = app_.screen.H;
  const double panelY = app_.screen.H + look.belowScreen;
  auto image = app_.tamberlo->display().newImageRect(panel_.get(), "images/notification.png", look.width, look.height);
  image->x = app_.screen.W / 2;
  image->y = panelY;

  auto block = app_.tamberlo->display().newGroup(panel_.get());
  tamberlo::TextBreakerParams p;
  p.size = look.textSize;
  p.font = app_.fontsBase.serifBold;
  p.color = {255, 255, 255, 1};
  p.shadow = tamberlo::Rgba255{0, 0, 0, 0.5};
  p.replacecolor = tamberlo::Rgba255{255, 182, 5, 1};  // the inserted counts stand out in gold
  p.width = look.textWidth;
  p.wordspacing = look.wordSpacing;
  p.lineheight = look.lineHeight;
  p.align = eng::TextAlign::Center;
  const std::string cardsWord = app_.text(limit == 1 ? "cards1_caps" : "cards_caps");
  app_.tamberlo->textBreaker(app_.text("moves_available"), *block, p,
                             {{"##1", capacity.emptyColumns},
                              {"##2", capacity.emptyCells},
                              {"##3", std::to_string(limit) + " " + cardsWord}});
  // The text's box need not start at 0, so its middle is taken off: a box from 0 to 400 on a 768
  // screen puts the block at 384 - 200 = 184.
  const eng::Bounds b = block->childrenBox();
  block->x = app_.screen.W / 2 - (b.xMin + b.xMax) / 2;
  block->y = panelY - (b.yMin + b.yMax) / 2;
}

void WarningPanel::fitScreen() {
  if (!panel_ || panel_->isRemoved()) return;
  // Centred parts move by half the change in width, but parts hung from the bottom by the whole
  // change in height: 768 to 1024 wide gives 128.
  const double dx = (app_.screen.W - builtW_) / 2, dy = app_.screen.H - builtH_;
  for (const eng::ObjectPtr& part : panel_->children()) {
    part->x += dx;
    part->y += dy;
  }
  builtW_ = app_.screen.W;
  builtH_ = app_.screen.H;
}

eng::DumpValue WarningPanel::dumpPlace() const {
  if (!shown()) return nullptr;
  // build() adds the picture first, so it is the front child.
  const eng::ObjectPtr& image = panel_->children().front();
  return eng::DumpValue::object().set("x", panel_->x + image->x).set("y", panel_->y + image->y);
}

}  // namespace plenwick
