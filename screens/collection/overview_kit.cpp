// The overview's shared means: its timers, a press on any of its buttons, the screen's shape and
// a card's picture.
#include "screens/collection/overview_kit.h"

#include <algorithm>

#include "card_art/deck_design.h"
#include "modules/tamberlo/object_extras.h"
#include "screens/collection/progress.h"

namespace plenwick::collection {

namespace t = tuning;

// The three views in transition share one name, so a reader of it can't tell them apart.
const char* viewName(View view) {
  switch (view) {
    case View::Blocks: return "blocks";
    case View::Deck: return "deck";
    case View::Opening:
    case View::Switching:
    case View::Closing: return "changing";
  }
  return "changing";
}

OverviewKit::OverviewKit(AppContext& context, const CollectionSettings& deckTable)
    : app(context),
      rt(context.rt),
      decks(deckTable),
      random(tamberlo::seededRandom(static_cast<unsigned>(context.now()))) {}

// pendingTimers tells how many delayed calls are still to come. It drops before fn runs, so a
// timer started inside fn is counted on its own.
void OverviewKit::after(double ms, std::function<void()> fn) {
  ++pendingTimers;
  app.timers().performWithDelay(ms, [this, fn = std::move(fn)](const eng::TimerEvent&) {
    --pendingTimers;
    fn();
  });
}

// A press has two steps: the touch's end locks the object and starts the push, and the Completed
// phase runs the action. The lock keeps a second touch from starting another press, and the object
// stays locked here until something unlocks it.
void OverviewKit::onPress(const eng::ObjectPtr& object, Turned turned, std::function<void()> action) {
  tamberlo::setLocked(*object, false);
  // The listener belongs to the object, so a strong pointer inside it would keep the object alive
  // for good.
  std::weak_ptr<eng::DisplayObject> weak = object;
  auto pressedAtTurn = std::make_shared<int>(-1);  // shared: the engine calls copies of a listener
  object->addTouchListener([this, weak, action = std::move(action), pressedAtTurn, turned](eng::TouchEvent& e) {
    auto o = weak.lock();
    if (!o) return true;
    if (e.phase == eng::Phase::Ended && tamberlo::isUnlocked(*o)) {
      tamberlo::setLocked(*o, true);
      *pressedAtTurn = turns;
      app.tamberlo->push(o);
      // With Voids, a press made at turn 3 is dropped if the device has turned to 4 before it
      // completes; with Acts it still runs.
      app.sounds.soundClick();
    } else if (e.phase == eng::Phase::Completed && (turned == Turned::Acts || *pressedAtTurn == turns)) {
      action();
    }
    return true;
  });
}

// The detected layout is only a starting point: fittingLayout also weighs the longer side, so the
// page size and background follow its answer.
std::string OverviewKit::layout() const { return fittingLayout(layouts().detectLayout(), longSide()); }

double OverviewKit::longSide() const { return std::max(rt.content().width, rt.content().height); }

// The art sits in a group of its own that carries the scale from picture to card size. The outer
// group stays at scale 1, free for the caller to move and enlarge.
std::shared_ptr<eng::Group> OverviewKit::makeCard(eng::Group& parent, const DeckBlock& deck, std::int64_t number) {
  tamberlo::Display& d = display();
  auto card = d.newGroup(&parent);
  auto art = d.newGroup(card.get());
  art->xScale = art->yScale = t::kCardWidth / t::kCardArtWidth;
  auto face = d.newSprite(art.get(), app.cardArt.imageSheetAdv, app.cardArt.cardSequence);
  // A missing picture is logged and the card is still returned, so callers always get a group.
  if (!face->setSequence(cardPicture(deck, number)))
    logOnce("no picture " + cardPicture(deck, number) + " for a card of type " + std::to_string(deck.base_type));
  // The overlay is multiplied onto the face, which darkens it without hiding it; a rare deck's
  // pictures go without one.
  if (!deck.isRare()) {
    auto overlay = d.newImageRect(art.get(), std::string(art::kFirstOverlay) + ".png", art::kOverlayWidth,
                                  art::kOverlayHeight);
    overlay->blend = eng::Blend::Multiply;
  }
  return card;
}

}  // namespace plenwick::collection
