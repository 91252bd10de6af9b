// The collections overview's frame: the background for each screen shape, the title and its
// subtitle, the arrows' and the close button's places at the edges, a turn of the device, and a
// card's picture.
#include <algorithm>

#include "screens/collection/overview.h"
#include "modules/tamberlo/display_helpers.h"

namespace plenwick::collection {

namespace t = tuning;

namespace {

constexpr const char* kBackgroundWide = "images/collection/bg1.jpg";
constexpr const char* kBackgroundTall = "images/collection/bg2.jpg";
constexpr double kWideW = 1366, kWideH = 768, kTallW = 1125, kTallH = 2436;
// the headers stand at the top; portrait screens have room to lower them a little
constexpr double kTitleY = 62, kTitleYPortrait = 90, kSubtitleGap = 58, kSubtitleWidth = 900;
// the navigation's distance from the bottom corners and the bottom edge
constexpr double kArrowInset = 80, kArrowBottom = 78, kCloseBottom = 72;

}  // namespace

std::string Overview::layout() const { return fittingLayout(app_.tamberlo->layouts().detectLayout(), longSide()); }

double Overview::longSide() const { return std::max(rt_.content().width, rt_.content().height); }

void Overview::drawBackground() {
  tamberlo::Display& d = app_.tamberlo->display();
  bgWide_ = d.newImageRect(background_.get(), kBackgroundWide, kWideW, kWideH);
  bgTall_ = d.newImageRect(background_.get(), kBackgroundTall, kTallW, kTallH);
  for (const std::string& name : kSupportedLayouts) {
    const bool tall = name == "iphonex_vert";
    app_.tamberlo->layouts().addLayout(bgWide_, name, {{"xC", 0}, {"yC", 0}, {"alpha", tall ? 0.0 : 1.0}});
    app_.tamberlo->layouts().addLayout(bgTall_, name, {{"xC", 0}, {"yC", 0}, {"alpha", tall ? 1.0 : 0.0}});
  }
  fitBackground();
}

void Overview::fitBackground() {
  const double w = rt_.content().width, h = rt_.content().height;
  const std::string l = layout();
  // scaled to the height, or to the width on the widest screens; never leaving a bare edge
  const double wide = (l == "iphonex" || l == "ultrawide") ? w / kWideW : h / kWideH;
  tamberlo::setScale(*bgWide_, std::max({wide, h / kWideH, w / kWideW}));
  tamberlo::setScale(*bgTall_, h / kTallH);
}

void Overview::setHeaders(const std::string& title, int collected, int of) {
  app_.tamberlo->layouts().removeLayouts(headers_.get());
  headers_->removeAll();
  tamberlo::Display& d = app_.tamberlo->display();
  const bool portrait = rt_.content().height > rt_.content().width;
  const double w = rt_.content().width, y = portrait ? kTitleYPortrait : kTitleY;
  auto titleText = d.newText(headers_.get(), title, w / 2, y,
                             {.font = app_.fontsBase.serifBold, .size = t::kTitleSize, .align = eng::TextAlign::Center});
  tamberlo::addShadow(*titleText, 2, 3, app_.fontsBase.serifBold, 0, 0, 0, 0.6);
  titleText->name = "title";
  auto sub = d.newGroup(headers_.get());
  sub->name = "subtitle";
  sub->x = w / 2 - kSubtitleWidth / 2;
  sub->y = y + kSubtitleGap - t::kSubtitleSize / 2;
  tamberlo::TextBreakerParams p;
  p.size = t::kSubtitleSize;
  p.font = app_.fontsBase.serifBold;
  p.color = {238, 195, 136};
  p.replacecolor = tamberlo::Rgba255{237, 233, 217};
  p.shadow = tamberlo::Rgba255{0, 0, 0};
  p.shadowShiftX = 2;
  p.shadowShiftY = 3;
  p.width = kSubtitleWidth;
  p.wordspacing = 9.5;
  p.lineheight = 27;
  p.align = eng::TextAlign::Center;
  const std::string text = app_.text("collected") + " ##1 " + app_.text("from") + " ##2 " + app_.text("cards");
  app_.tamberlo->textBreaker(text, *sub, p, {{"##1", collected}, {"##2", of}});
  title_ = titleText;
  subtitle_ = sub;
  placeEdges();
  app_.tamberlo->layouts().setLayout({}, title_);
  app_.tamberlo->layouts().setLayout({}, subtitle_);
}

void Overview::placeEdges() {
  const eng::SafeArea inset = rt_.safeAreaContent();
  tamberlo::Layouts& layouts = app_.tamberlo->layouts();
  auto store = [&](const eng::ObjectPtr& o, const std::function<tamberlo::Placement(const std::string&)>& of) {
    if (!o || o->isRemoved()) return;
    o->ext<tamberlo::LayoutRecord>().layouts.clear();  // the insets may have changed with a turn
    for (const std::string& name : kSupportedLayouts) layouts.addLayout(o, name, of(name));
  };
  // landscape screens have no room below the blocks' second row for the home indicator's inset
  auto bottom = [&](const std::string& name) { return isPortraitLayout(name) ? inset.bottom : 0.0; };
  auto headers = [&](const std::string& name) { return headerSpot(name, inset.top); };
  store(title_, [&](const std::string& name) {
    const HeaderSpot h = headers(name);
    return tamberlo::Placement{{"xC", 0}, {"yT", h.titleY}, {"scale", h.scale}};
  });
  store(subtitle_, [&](const std::string& name) {
    const HeaderSpot h = headers(name);
    return tamberlo::Placement{{"xC", -kSubtitleWidth / 2 * h.scale},
                               {"yT", h.titleY + (kSubtitleGap - t::kSubtitleSize / 2) * h.scale},
                               {"scale", h.scale}};
  });
  for (int side = 0; side < 2; ++side)
    store(arrows_[side].image, [&](const std::string& name) {
      return tamberlo::Placement{{side == 0 ? "xL" : "xR", kArrowInset + (side == 0 ? inset.left : inset.right)},
                                 {"yB", kArrowBottom + bottom(name)},
                                 {"scale", isPortraitLayout(name) ? t::kArrowScalePortrait : t::kArrowScale}};
    });
  store(close_, [&](const std::string& name) {
    return tamberlo::Placement{{"xC", 0}, {"yB", kCloseBottom + bottom(name)},
                               {"scale", isPortraitLayout(name) ? t::kCloseScalePortrait : t::kCloseScale}};
  });
}

Overview::HeaderSpot Overview::headerSpot(const std::string& name, double insetTop) const {
  const double natural = (isPortraitLayout(name) ? kTitleYPortrait : kTitleY) + insetTop;
  if (!title_ || !subtitle_) return {natural, 1};
  // from the title's top to the sub-title's bottom, at scale 1
  const double titleHalf = title_->height() / 2;
  const double below = kSubtitleGap - t::kSubtitleSize / 2 + subtitle_->childrenBox().yMax;
  const double floor =
      rt_.content().height / 2 + gridTop(fittingLayout(name, longSide()), longSide()) - t::kHeaderGridGap;
  if (natural + below <= floor) return {natural, 1};
  const double ceiling = insetTop + t::kHeaderTopGap;
  if (floor - below - titleHalf >= ceiling) return {floor - below, 1};        // raised just clear of the grid
  const double scale = std::max(0.0, floor - ceiling) / (titleHalf + below);  // and shrunk where even that is short
  return {ceiling + titleHalf * scale, scale};
}

void Overview::changeOrientation() {
  ++turns_;
  // the card comes back first, so that the turn's move below is the one every object makes
  if (enlarged_) returnCardBack(false);
  if (handOver_) {
    handOver_ = false;
    rt_.tweens().cancelAll(navigation_.get());
    rt_.tweens().to(navigation_, {{eng::Prop::Alpha, 1}}, {.time = t::kDimMs});
  }
  currentPageSize_ = pageSize(layout());
  if (bgWide_) fitBackground();
  placeEdges();
  app_.tamberlo->layouts().changeLayout({}, {.time = t::kTurnMs, .easing = eng::Easing::InOutCubic});
  if (view_ == "blocks") applyPageRule();
}

std::shared_ptr<eng::Group> Overview::makeCard(eng::Group& parent, const DeckBlock& deck, std::int64_t number) {
  tamberlo::Display& d = app_.tamberlo->display();
  auto card = d.newGroup(&parent);
  auto art = d.newGroup(card.get());
  art->xScale = art->yScale = t::kCardWidth / t::kCardArtWidth;
  auto face = d.newSprite(art.get(), app_.cardArt.imageSheetAdv, app_.cardArt.cardSequence);
  if (!face->setSequence(cardPicture(deck, number)))
    logOnce("no picture " + cardPicture(deck, number) + " for a card of type " + std::to_string(deck.base_type));
  if (!deck.isRare()) {
    auto overlay = d.newImageRect(art.get(), std::string(art::kFirstOverlay) + ".png", art::kOverlayWidth,
                                  art::kOverlayHeight);
    overlay->blend = eng::Blend::Multiply;
  }
  return card;
}

}  // namespace plenwick::collection
