/*
 * Draws the backgrounds and the two headers and works out how low the headers may stand. Both
 * backgrounds exist at once and each layout shows one of them through its alpha. New headers are
 * kept in the members first and placed afterwards, since headerSpot measures the real texts to
 * keep them clear of the grid. Places are stored for every supported layout through
 * placeInEveryLayout and take effect with setLayout.
 */
#include "screens/collection/overview_frame.h"

#include <algorithm>

#include "modules/tamberlo/display_helpers.h"

namespace plenwick::collection {

namespace t = tuning;

namespace {

constexpr const char* kBackgroundWide = "images/collection/bg1.jpg";
constexpr const char* kBackgroundTall = "images/collection/bg2.jpg";
// The pictures' own sizes, from which fitBackground takes its scales.
constexpr double kWideW = 1366, kWideH = 768, kTallW = 1125, kTallH = 2436;
// the headers stand at the top; portrait screens have room to lower them a little
constexpr double kTitleY = 62, kTitleYPortrait = 90, kSubtitleGap = 58, kSubtitleWidth = 900;

}  // namespace

// A turn of the device only swaps the two alphas, so no picture has to be loaded then.
void OverviewFrame::drawBackground() {
  tamberlo::Display& d = kit_.display();
  bgWide_ = d.newImageRect(kit_.layers.background.get(), kBackgroundWide, kWideW, kWideH);
  bgTall_ = d.newImageRect(kit_.layers.background.get(), kBackgroundTall, kTallW, kTallH);
  for (const std::string& name : kSupportedLayouts) {
    const bool tall = name == "iphonex_vert";
    kit_.layouts().addLayout(bgWide_, name, {{"xC", 0}, {"yC", 0}, {"alpha", tall ? 0.0 : 1.0}});
    kit_.layouts().addLayout(bgTall_, name, {{"xC", 0}, {"yC", 0}, {"alpha", tall ? 1.0 : 0.0}});
  }
  fitBackground();
}

// Needs both pictures, so drawBackground must have run. On a 1600 by 768 screen the ratios are
// 1.17 for the width and 1 for the height; the larger wins, and the picture overlaps the height
// instead of leaving bare sides.
void OverviewFrame::fitBackground() {
  const double w = kit_.rt.content().width, h = kit_.rt.content().height;
  const std::string l = kit_.layout();
  // scaled to the height, or to the width on the widest screens; never leaving a bare edge
  const double wide = (l == "iphonex" || l == "ultrawide") ? w / kWideW : h / kWideH;
  tamberlo::setScale(*bgWide_, std::max({wide, h / kWideH, w / kWideW}));
  // The tall picture follows the height alone: at a height of 1218 its scale is 0.5 and it covers
  // 562.5 across.
  tamberlo::setScale(*bgTall_, h / kTallH);
}

// Replaces the headers instead of editing them, because the subtitle is broken into separate
// pieces for its numbers and colours.
void OverviewFrame::setHeaders(const std::string& title, int collected, int of) {
  // The old headers' layouts are removed before the objects they belong to.
  kit_.layouts().removeLayouts(kit_.layers.headers.get());
  kit_.layers.headers->removeAll();
  tamberlo::Display& d = kit_.display();
  const bool portrait = kit_.rt.content().height > kit_.rt.content().width;
  const double w = kit_.rt.content().width, y = portrait ? kTitleYPortrait : kTitleY;
  const std::string& font = kit_.app.fontsBase.serifBold;
  auto titleText = d.newText(kit_.layers.headers.get(), title, w / 2, y,
                             {.font = font, .size = t::kTitleSize, .align = eng::TextAlign::Center});
  tamberlo::addShadow(*titleText, 2, 3, font, 0, 0, 0, 0.6);
  titleText->name = "title";
  auto sub = d.newGroup(kit_.layers.headers.get());
  sub->name = "subtitle";
  // The subtitle's origin is the left end of its 900-wide line, not the middle, so at a width of
  // 1366 it starts at 683 - 450 = 233.
  sub->x = w / 2 - kSubtitleWidth / 2;
  sub->y = y + kSubtitleGap - t::kSubtitleSize / 2;
  tamberlo::TextBreakerParams p;
  p.size = t::kSubtitleSize;
  p.font = font;
  p.color = {238, 195, 136};
  p.replacecolor = tamberlo::Rgba255{237, 233, 217};
  p.shadow = tamberlo::Rgba255{0, 0, 0};
  p.shadowShiftX = 2;
  p.shadowShiftY = 3;
  p.width = kSubtitleWidth;
  p.wordspacing = 9.5;
  p.lineheight = 27;
  p.align = eng::TextAlign::Center;
  AppContext& app = kit_.app;
  // The markers stand where the two counts go, and textBreaker receives the values apart from the
  // translated words.
  const std::string text = app.text("collected") + " ##1 " + app.text("from") + " ##2 " + app.text("cards");
  app.tamberlo->textBreaker(text, *sub, p, {{"##1", collected}, {"##2", of}});
  // Both members must be set before placeEdges, or headerSpot would have nothing to measure and
  // give the unadjusted place.
  title_ = titleText;
  subtitle_ = sub;
  kit_.placeEdges();
  // Only the two new headers are put in place, so objects that are moving elsewhere are not
  // disturbed.
  kit_.layouts().setLayout({}, title_);
  kit_.layouts().setLayout({}, subtitle_);
}

// Title and subtitle share one spot and one scale in each layout, so they move and shrink as a
// pair.
void OverviewFrame::placeHeaders(const eng::SafeArea& inset) {
  tamberlo::Layouts& layouts = kit_.layouts();
  auto headers = [&](const std::string& name) { return headerSpot(name, inset.top); };
  placeInEveryLayout(layouts, title_, [&](const std::string& name) {
    const HeaderSpot h = headers(name);
    return tamberlo::Placement{{"xC", 0}, {"yT", h.titleY}, {"scale", h.scale}};
  });
  placeInEveryLayout(layouts, subtitle_, [&](const std::string& name) {
    const HeaderSpot h = headers(name);
    // The offset shrinks with the text to keep the line centred: at scale 0.8 the left end is 360
    // from the middle, not 450.
    return tamberlo::Placement{{"xC", -kSubtitleWidth / 2 * h.scale},
                               {"yT", h.titleY + (kSubtitleGap - t::kSubtitleSize / 2) * h.scale},
                               {"scale", h.scale}};
  });
}

// Tries the natural height, then a raised one, then a smaller scale. Say the title's half is 25,
// the part below its middle 75 and the ceiling 10. From a natural 62, a floor of 130 raises the
// title to 55. A floor of 90 leaves too little, so the scale is 80 / 100 = 0.8 and the title
// stands at 30, its subtitle ending at 30 + 60 = 90.
OverviewFrame::HeaderSpot OverviewFrame::headerSpot(const std::string& name, double insetTop) const {
  const double natural = (isPortraitLayout(name) ? kTitleYPortrait : kTitleY) + insetTop;
  if (!title_ || !subtitle_) return {natural, 1};
  // from the title's top to the sub-title's bottom, at scale 1
  const double titleHalf = title_->height() / 2;
  const double below = kSubtitleGap - t::kSubtitleSize / 2 + subtitle_->childrenBox().yMax;
  // gridTop is measured from the screen's middle, hence the half height; the floor is the lowest
  // point the subtitle may reach.
  const double floor =
      kit_.rt.content().height / 2 + gridTop(fittingLayout(name, kit_.longSide()), kit_.longSide()) - t::kHeaderGridGap;
  if (natural + below <= floor) return {natural, 1};
  const double ceiling = insetTop + t::kHeaderTopGap;
  if (floor - below - titleHalf >= ceiling) return {floor - below, 1};        // raised just clear of the grid
  const double scale = std::max(0.0, floor - ceiling) / (titleHalf + below);  // and shrunk where even that is short
  return {ceiling + titleHalf * scale, scale};
}

// The callback is asked once for each supported layout, so it must answer for the name it is
// given, not for the layout on screen.
void placeInEveryLayout(tamberlo::Layouts& layouts, const eng::ObjectPtr& object,
                        const std::function<tamberlo::Placement(const std::string& layout)>& placement) {
  if (!object || object->isRemoved()) return;
  object->ext<tamberlo::LayoutRecord>().layouts.clear();
  for (const std::string& name : kSupportedLayouts) layouts.addLayout(object, name, placement(name));
}

}  // namespace plenwick::collection
