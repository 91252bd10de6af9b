#pragma once
// The overview's frame: the background for each screen shape, and the title with its subtitle
// (the collected count) at the top, as low as the screen's shape allows.
#include <memory>
#include <string>

#include "screens/collection/overview_kit.h"

namespace plenwick::collection {

class OverviewFrame {
 public:
  explicit OverviewFrame(OverviewKit& kit) : kit_(kit) {}

  void drawBackground();
  bool hasBackground() const { return bgWide_ != nullptr; }
  // The background scaled to the screen, never leaving a bare edge.
  void fitBackground();
  // New headers; every edge object is placed again with them.
  void setHeaders(const std::string& title, int collected, int of);
  // The headers' places in every layout, inside the safe area.
  void placeHeaders(const eng::SafeArea& inset);

 private:
  // The title's middle and the headers' scale in a layout: as low as the screen's shape allows,
  // always above the first row of blocks and of cards.
  struct HeaderSpot {
    double titleY, scale;
  };
  HeaderSpot headerSpot(const std::string& name, double insetTop) const;

  OverviewKit& kit_;
  std::shared_ptr<eng::Image> bgWide_, bgTall_;
  std::shared_ptr<eng::Text> title_;
  std::shared_ptr<eng::Group> subtitle_;
};

// Stores the object's placement in every layout the overview knows, replacing what it had (the
// insets may have changed with a turn); a missing or removed object is left alone.
void placeInEveryLayout(tamberlo::Layouts& layouts, const eng::ObjectPtr& object,
                        const std::function<tamberlo::Placement(const std::string& layout)>& placement);

}  // namespace plenwick::collection
