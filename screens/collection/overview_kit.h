#pragma once
// What the collections overview's parts share: the app, the deck table, the screen's layers,
// which view it shows, its timers, the press protocol and the screen's shape.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "context/app_context.h"
#include "engine/core/runtime.h"
#include "modules/tamberlo/tamberlo.h"
#include "screens/collection/award.h"
#include "screens/collection/collection_layout.h"
#include "screens/collection/deck_table.h"

namespace plenwick::collection {

// What the screen shows, and the hand-overs between: a press meant for one view does nothing
// while another is on its way in.
enum class View { Blocks, Opening, Deck, Switching, Closing };

// The dump's name of a view: "blocks", "deck", or "changing" on the way between them.
const char* viewName(View view);

// Where a showcase card of a block stood, for the deck view's cards to start from.
struct ShowcaseSpot {
  double x = 0, y = 0;  // offset from the screen's centre
  double rotation = 0, scale = 1;
  int layer = 1;        // 1..3, bottom first
};
using ShowcaseSpots = std::map<std::int64_t, ShowcaseSpot>;  // by card number

// The screen's layers, bottom first.
struct OverviewLayers {
  std::shared_ptr<eng::Group> background, navigation, headers, cards, blocks, overlay;
};

struct OverviewKit {
  OverviewKit(AppContext& context, const CollectionSettings& deckTable);

  AppContext& app;
  eng::Runtime& rt;
  const CollectionSettings& decks;
  RandomInt random;
  std::vector<DeckBlock> blocks;  // the deck table, read each time the screen is shown
  OverviewLayers layers;
  View view = View::Blocks;
  // Turns of the device so far: a press or hand-over begun before a turn does nothing after it.
  int turns = 0;
  int pendingTimers = 0;  // the dump is idle only once none is left to fire
  // Places the headers and the navigation at the edges of every layout (the screen wires it).
  std::function<void()> placeEdges;

  tamberlo::Display& display() { return app.tamberlo->display(); }
  tamberlo::Layouts& layouts() const { return app.tamberlo->layouts(); }
  // A timer of the screen's, through the app's registry.
  void after(double ms, std::function<void()> fn);

  // The press protocol: feedback and click on release, `action` on the delivered completion.
  // The deck view's cards and the enlarged card's buttons: a turn of the device during the
  // feedback voids the press, for the turn has returned the card it was meant for.
  enum class Turned { Acts, Voids };
  void onPress(const eng::ObjectPtr& object, Turned turned, std::function<void()> action);
  void onPress(const eng::ObjectPtr& object, std::function<void()> action) {
    onPress(object, Turned::Acts, std::move(action));
  }

  // The layout the screen's grids follow (collection_layout.h) and the content's longer side.
  std::string layout() const;
  double longSide() const;
  // A deck's picture of a card at the deck view's size, with its overlay for playing cards.
  std::shared_ptr<eng::Group> makeCard(eng::Group& parent, const DeckBlock& deck, std::int64_t number);
};

}  // namespace plenwick::collection
