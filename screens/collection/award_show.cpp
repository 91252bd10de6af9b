/*
 * Plays a stored award as a chain of tweens, each step started from the completion of the one
 * before. redeem stores the award first and hands it to present, which builds a dark rectangle and
 * a card in one overlay group. phase_ follows the chain and is what the dump reports. The
 * callbacks capture this, so the object must still exist whenever they run.
 */
#include "screens/collection/award_show.h"

#include "storage/game_database.h"

namespace plenwick::collection {

namespace t = tuning;
using eng::Prop;

void AwardShow::redeem() {
  award_ = makeAward(kit_.decks, *kit_.app.db_storage, kit_.random, kit_.app.now());
  if (award_) present(*award_);
}

void AwardShow::present(const Award& award) {
  kit_.after(t::kAwardSoundMs, [this] { kit_.app.sounds.soundCollection(); });
  tamberlo::Display& d = kit_.display();
  auto holder = d.newGroup(kit_.layers.overlay.get());
  holder->name = "award";
  const double cx = kit_.rt.content().width / 2, cy = kit_.rt.content().height / 2;
  auto dark = d.newRect(holder.get(), cx, cy, t::kDarkSide, t::kDarkSide);
  dark->fill = {0, 0, 0, 1};
  dark->alpha = 0.5;
  // the darkened screen takes the touches meant for the blocks under it
  dark->isHitTestable = true;
  dark->addTouchListener([](eng::TouchEvent&) { return true; });
  auto card = kit_.makeCard(*holder, kit_.blocks[award.deckPosition], award.card);
  card->x = cx + kit_.random(-t::kScatter, t::kScatter);
  card->y = cy + kit_.random(-t::kScatter, t::kScatter);
  card->alpha = 0;
  // The spot is an offset from the screen centre, which is why cx and cy are added to it below. It
  // is read once, so the landing point stays fixed during the animation.
  const Spot block = blockPlace(kit_.layout(), static_cast<int>(award.deckPosition), kit_.longSide());
  // Set before the tween's delay, so the phase also covers the time when the card is still
  // invisible.
  phase_ = AwardPhase::Appearing;
  eng::TweenService& tweens = kit_.rt.tweens();
  const auto ease = eng::Easing::InOutCubic;
  tweens.to(
      card, {{Prop::X, cx}, {Prop::Y, cy}, {Prop::XScale, t::kAwardScale}, {Prop::YScale, t::kAwardScale},
             {Prop::Alpha, 1}},
      {.time = t::kAwardGrowMs, .delay = t::kAwardDelayMs, .easing = ease,
       .onComplete = [this, dark, cx, cy, block, ease](eng::DisplayObject& c) {
         phase_ = AwardPhase::Shown;
         auto self = c.shared_from_this();
         // The rectangle's fade and the card's flight share one delay, so both begin when the hold
         // ends. Once faded, the rectangle stops taking touches.
         kit_.rt.tweens().to(dark, {{Prop::Alpha, 0}},
                         {.time = t::kAwardDarkFadeMs, .delay = t::kAwardHoldMs, .easing = ease,
                          .onComplete = [](eng::DisplayObject& r) { r.isHitTestable = false; }});
         kit_.rt.tweens().to(
             self, {{Prop::X, cx + block.x}, {Prop::Y, cy + block.y}, {Prop::XScale, 1}, {Prop::YScale, 1}},
             {.time = t::kAwardShrinkMs, .delay = t::kAwardHoldMs, .easing = ease,
              .onStart = [this](eng::DisplayObject&) { phase_ = AwardPhase::Flying; },
              .onComplete = [this, ease](eng::DisplayObject& flown) {
                kit_.rt.tweens().to(flown.shared_from_this(), {{Prop::Alpha, 0}},
                                {.time = t::kAwardFadeMs, .easing = ease,
                                 .onComplete = [this](eng::DisplayObject& gone) {
                                   phase_ = AwardPhase::Done;
                                   // Removing the parent takes the whole award group away, not
                                   // just the card; the check covers a card that is already
                                   // detached.
                                   if (gone.parent()) gone.parent()->removeSelf();
                                 }});
              }});
       }});
}

}  // namespace plenwick::collection
