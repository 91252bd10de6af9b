#pragma once
// The collections overview: the blocks page, the navigation, the deck view with its enlarged
// card, and the award's presentation, on one screen. Its parts are drawn by the functions
// named after the screen's own words (renderBlocks, renderCards, drawNavigation, ...), each
// in its own file.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "screens/collection/award.h"
#include "screens/collection/collection_layout.h"
#include "screens/collection/deck_table.h"
#include "screens/collection/progress.h"
#include "engine/core/dump_value.h"
#include "engine/core/events.h"
#include "engine/core/runtime.h"
#include "engine/core/scenes.h"
#include "context/app_context.h"
#include "modules/tamberlo/tamberlo.h"

namespace plenwick::collection {

// Where a showcase card of a block stood, for the deck view's cards to start from.
struct ShowcaseSpot {
  double x = 0, y = 0;  // offset from the screen's centre
  double rotation = 0, scale = 1;
  int layer = 1;        // 1..3, bottom first
};
using ShowcaseSpots = std::map<std::int64_t, ShowcaseSpot>;  // by card number

struct Arrow {
  std::shared_ptr<eng::Image> image;
  std::string action = "navigate";  // or "collection_view"
  bool active = false;
  int target = 0;                   // the deck view's neighbour, 1-based; 0 none
};

struct DeckCard {
  int index = 0;  // 1..52
  std::int64_t number = 0;
  int count = 0;
  bool collected = false;
  bool enlarged = false;
  double fromX = 0, fromY = 0, fromScale = 1;  // where it started, before flying to its place
  std::shared_ptr<eng::Group> group;
  std::shared_ptr<eng::Rect> dark;  // behind the enlarged card
};

class Overview : public eng::Scene {
 public:
  Overview(AppContext& app, const CollectionSettings& decks);
  void create(eng::Group& view, const eng::SceneParams& params) override;
  void show(eng::ScenePhase phase, const eng::SceneParams& params) override;
  void hide(eng::ScenePhase phase) override;
  // A window resized without turning moves everything to its place as a turn does.
  void resized() override {
    if (turnListener_ && bgWide_) changeOrientation();
  }
  void destroy() override;

  // ---- blocks page (blocks_page.cpp)
  void renderBlocks();
  // ---- deck view (deck_view.cpp); `deck` is 1-based
  void renderCards(int deck, const ShowcaseSpots& spots);
  void renderCardsHide();
  // `handOver`: an overlay arrow closes the card for its neighbour, so the navigation stays out.
  void returnCardBack(bool touched, bool handOver = false);
  // ---- navigation (navigation.cpp)
  void drawNavigation();

  eng::DumpValue dump() const;
  // dump() as the app context's screen dumps hold it.
  std::function<eng::DumpValue()> dumper() const;

 private:
  // collection_dump.cpp: the parts of the dump
  eng::DumpValue dumpBlocks() const;
  void dumpNavigation(eng::DumpValue& j) const;
  void dumpDeckView(eng::DumpValue& j) const;
  // overview.cpp
  void drawBackground();
  void fitBackground();
  void setHeaders(const std::string& title, int collected, int of);
  // The places of the headers and the navigation in every layout, inside the safe area.
  void placeEdges();
  // The title's middle and the headers' scale in a layout: as low as the screen's shape allows,
  // always above the first row of blocks and of cards.
  struct HeaderSpot {
    double titleY, scale;
  };
  HeaderSpot headerSpot(const std::string& name, double insetTop) const;
  void changeOrientation();
  bool onKey(const eng::KeyEvent& e);
  void leave();
  void after(double ms, std::function<void()> fn);
  // The press protocol: feedback and click on release, `action` on the delivered completion.
  // The deck view's cards and the enlarged card's buttons: a turn of the device during the
  // feedback voids the press, for the turn has returned the card it was meant for.
  enum class Turned { Acts, Voids };
  void onPress(const eng::ObjectPtr& object, Turned turned, std::function<void()> action);
  void onPress(const eng::ObjectPtr& object, std::function<void()> action) {
    onPress(object, Turned::Acts, std::move(action));
  }
  std::string layout() const;
  double longSide() const;
  // A deck's picture of a card at the deck view's size, with its overlay for playing cards.
  std::shared_ptr<eng::Group> makeCard(eng::Group& parent, const DeckBlock& deck, std::int64_t number);

  // blocks_page.cpp
  void renderBlock(int place, int position, const CollectionTotals& totals, bool placeholderShown);
  void showcase(eng::Group& block, const DeckBlock& deck, ShowcaseSpots& spots);
  void openBlock(const std::shared_ptr<eng::Group>& block, int position);

  // navigation.cpp
  void applyPageRule();
  void onArrow(int side);
  void onClose();
  void setCloseMode(const std::string& mode);
  void setArrow(int side, bool active);

  // deck_view.cpp
  void makeDeckCard(const DeckBlock& deck, const DeckProgress& progress, int index, const ShowcaseSpots& spots);
  void enlarge(DeckCard& card, bool withFeedback);
  void buildOverlay(DeckCard& card);
  void onAction(int button);
  std::optional<int> neighbour(int index, int step) const;
  void closeCard();
  void stopCardListeners();

  // award_show.cpp
  void presentAward(const Award& award);

  AppContext& app_;
  eng::Runtime& rt_;
  const CollectionSettings& decks_;
  RandomInt random_;
  std::vector<DeckBlock> blocks_;
  std::shared_ptr<eng::Group> background_, navigation_, headers_, cardsLayer_, blocksLayer_, overlay_;
  std::shared_ptr<eng::Image> bgWide_, bgTall_;
  std::shared_ptr<eng::Text> title_;
  std::shared_ptr<eng::Group> subtitle_;

  int currentPageSize_ = 6;
  int currentPageStart_ = 0;
  int lastRealDeck_ = 0;
  std::string view_ = "blocks";
  Arrow arrows_[2];  // left, right
  std::shared_ptr<eng::Group> close_;
  std::shared_ptr<eng::Text> closeLabel_;
  std::string closeMode_ = "menu";
  std::map<int, ShowcaseSpots> spotsByPosition_;
  std::vector<std::shared_ptr<eng::Group>> blockGroups_;
  CollectionTotals totals_;  // as the blocks page last drew them

  int deck_ = 0;  // the deck view's deck, 1-based
  DeckProgress progress_;
  std::vector<DeckCard> cards_;
  std::optional<int> enlarged_;  // index of the enlarged card
  std::shared_ptr<eng::Image> overlayArrows_[2];
  std::vector<std::shared_ptr<eng::Image>> actions_;
  std::shared_ptr<eng::Text> actionsHint_;  // why an incomplete deck's actions are greyed
  int closeCardListener_ = 0, orientationListener_ = 0;
  // The screen's channel for "closeCard", which returns the enlarged card.
  eng::EventDispatcher gameEventDispatcher_;

  std::optional<Award> award_;
  std::string awardPhase_;  // "", "appearing", "shown", "flying", "done"
  int keyListener_ = 0, turnListener_ = 0;
  int pendingTimers_ = 0;
  // Turns of the device so far: a press or hand-over begun before a turn does nothing after it.
  int turns_ = 0;
  bool handOver_ = false;  // an overlay arrow closed the card; its neighbour opens next
  bool left_ = false;
};

}  // namespace plenwick::collection
