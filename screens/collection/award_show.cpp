// The award on screen: the new card grows in the middle of a darkened screen, then shrinks
// into the block of its deck and fades.
#include "screens/collection/overview.h"

namespace plenwick::collection {

namespace t = tuning;
using eng::Prop;

void Overview::presentAward(const Award& award) {
  after(t::kAwardSoundMs, [this] { app_.sounds.soundCollection(); });
  tamberlo::Display& d = app_.tamberlo->display();
  auto holder = d.newGroup(overlay_.get());
  holder->name = "award";
  const double cx = rt_.content().width / 2, cy = rt_.content().height / 2;
  auto dark = d.newRect(holder.get(), cx, cy, t::kDarkSide, t::kDarkSide);
  dark->fill = {0, 0, 0, 1};
  dark->alpha = 0.5;
  // the darkened screen takes the touches meant for the blocks under it
  dark->isHitTestable = true;
  dark->addTouchListener([](eng::TouchEvent&) { return true; });
  auto card = makeCard(*holder, blocks_[award.deckPosition], award.card);
  card->x = cx + random_(-t::kScatter, t::kScatter);
  card->y = cy + random_(-t::kScatter, t::kScatter);
  card->alpha = 0;
  const Spot block = blockPlace(layout(), static_cast<int>(award.deckPosition), longSide());
  awardPhase_ = "appearing";
  const auto ease = eng::Easing::InOutCubic;
  rt_.tweens().to(
      card, {{Prop::X, cx}, {Prop::Y, cy}, {Prop::XScale, t::kAwardScale}, {Prop::YScale, t::kAwardScale},
             {Prop::Alpha, 1}},
      {.time = t::kAwardGrowMs, .delay = t::kAwardDelayMs, .easing = ease,
       .onComplete = [this, dark, cx, cy, block, ease](eng::DisplayObject& c) {
         awardPhase_ = "shown";
         auto self = c.shared_from_this();
         rt_.tweens().to(dark, {{Prop::Alpha, 0}},
                         {.time = t::kAwardDarkFadeMs, .delay = t::kAwardHoldMs, .easing = ease,
                          .onComplete = [](eng::DisplayObject& r) { r.isHitTestable = false; }});
         rt_.tweens().to(
             self, {{Prop::X, cx + block.x}, {Prop::Y, cy + block.y}, {Prop::XScale, 1}, {Prop::YScale, 1}},
             {.time = t::kAwardShrinkMs, .delay = t::kAwardHoldMs, .easing = ease,
              .onStart = [this](eng::DisplayObject&) { awardPhase_ = "flying"; },
              .onComplete = [this, ease](eng::DisplayObject& flown) {
                rt_.tweens().to(flown.shared_from_this(), {{Prop::Alpha, 0}},
                                {.time = t::kAwardFadeMs, .easing = ease,
                                 .onComplete = [this](eng::DisplayObject& gone) {
                                   awardPhase_ = "done";
                                   if (gone.parent()) gone.parent()->removeSelf();
                                 }});
              }});
       }});
}

}  // namespace plenwick::collection
