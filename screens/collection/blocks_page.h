#pragma once
// The blocks page: the overall total under the title and one block per deck, its frame green
// when the deck is complete, three of its cards fanned out in the frame's window. A press on a
// block opens it: the others fade, it moves to the middle, and its deck view takes over.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/dump_value.h"
#include "screens/collection/overview_frame.h"
#include "screens/collection/overview_kit.h"
#include "screens/collection/progress.h"

namespace plenwick::collection {

class BlocksPage {
 public:
  // Called once the opened block has reached the middle; `position` is the deck's, 1-based.
  using Opened = std::function<void(int position, const ShowcaseSpots& spots)>;
  BlocksPage(OverviewKit& kit, OverviewFrame& frame, Opened opened)
      : kit_(kit), frame_(frame), opened_(std::move(opened)) {}

  // The page of blocks from the 0-based `pageStart`, with the headers of the whole collection.
  void render(int pageStart);
  // As the page last drew them.
  const CollectionTotals& totals() const { return totals_; }
  // Each block's place, deck, count, showcase cards and look.
  eng::DumpValue dump() const;

 private:
  void renderBlock(int place, int position, bool placeholderShown);
  void showcase(eng::Group& block, const DeckBlock& deck, ShowcaseSpots& spots);
  void open(const std::shared_ptr<eng::Group>& block, int position);

  OverviewKit& kit_;
  OverviewFrame& frame_;
  Opened opened_;
  std::vector<std::shared_ptr<eng::Group>> blockGroups_;
  std::map<int, ShowcaseSpots> spotsByPosition_;
  CollectionTotals totals_;
};

}  // namespace plenwick::collection
