#pragma once
// The collections overview: a thin scene over its parts, the frame (background and headers),
// the blocks page, the deck view, the navigation and the award show, which it builds and
// wires. It moves between the views (the navigation's presses, an opened block) and runs the
// screen's life: entering, leaving, the back key and a turn of the device.
#include <functional>

#include "engine/core/dump_value.h"
#include "engine/core/events.h"
#include "engine/core/scenes.h"
#include "screens/collection/award_show.h"
#include "screens/collection/blocks_page.h"
#include "screens/collection/deck_view.h"
#include "screens/collection/navigation.h"
#include "screens/collection/overview_frame.h"
#include "screens/collection/overview_kit.h"

namespace plenwick::collection {

class Overview : public eng::Scene {
 public:
  Overview(AppContext& app, const CollectionSettings& decks);
  void create(eng::Group& view, const eng::SceneParams& params) override;
  void show(eng::ScenePhase phase, const eng::SceneParams& params) override;
  void hide(eng::ScenePhase phase) override;
  // A window resized without turning moves everything to its place as a turn does.
  void resized() override {
    if (turnListener_ && frame_.hasBackground()) changeOrientation();
  }
  void destroy() override;

  eng::DumpValue dump() const;
  // dump() as the app context's screen dumps hold it.
  std::function<eng::DumpValue()> dumper() const;

 private:
  void buildLayers(eng::Group& view);
  void placeEdges();
  // The deck view of the block at 1-based `position`; the blocks again when there is none.
  void showDeck(int position, const ShowcaseSpots& spots);
  void onArrow(int side);
  void onClose();
  void changeOrientation();
  bool onKey(const eng::KeyEvent& e);
  void leave();

  OverviewKit kit_;
  OverviewFrame frame_;
  Navigation navigation_;
  BlocksPage blocksPage_;
  DeckView deckView_;
  AwardShow awardShow_;
  int keyListener_ = 0, turnListener_ = 0;
  bool left_ = false;
};

}  // namespace plenwick::collection
