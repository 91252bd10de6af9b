#include "screens/collection/blocks_page.h"

#include "card_art/asset_list.h"
#include "card_art/deck_design.h"
#include "storage/game_database.h"
#include "modules/tamberlo/display_helpers.h"

namespace plenwick::collection {

namespace t = tuning;

namespace {

constexpr const char* kMask = "images/collection/blk-mask.png";
constexpr const char* kShadow = "images/card-shadow.png";
constexpr double kShadowW = 197, kShadowH = 268;
constexpr double kPlateW = 290, kPlateH = 54, kPlateY = 90;
constexpr double kCounterW = 112, kCounterH = 42, kCounterX = -96, kCounterY = -79;
constexpr double kQuestionW = 60, kQuestionH = 76, kQuestionY = -12;
constexpr int kFaceRanks[2] = {10, 12};  // the jack to the king

}  // namespace

void BlocksPage::render(int pageStart) {
  tamberlo::Layouts& layouts = kit_.layouts();
  for (const auto& b : blockGroups_) {
    layouts.removeLayouts(b.get());
    b->removeSelf();
  }
  blockGroups_.clear();
  kit_.layers.blocks->removeAll();
  spotsByPosition_.clear();
  totals_ = collectionTotals(kit_.decks, kit_.app.db_storage->distinctCards());
  frame_.setHeaders(kit_.app.text("card_collection"), totals_.total, totals_.maximum);
  bool placeholderShown = false;
  for (int place = 0; place < 8; ++place) {
    const int position = pageStart + place + 1;
    if (position > static_cast<int>(kit_.blocks.size())) break;
    renderBlock(place, position, placeholderShown);
    placeholderShown = placeholderShown || kit_.blocks[position - 1].isPlaceholder();
  }
  layouts.setLayout();
}

void BlocksPage::renderBlock(int place, int position, bool placeholderShown) {
  tamberlo::Display& d = kit_.display();
  const DeckBlock& deck = kit_.blocks[position - 1];
  const std::string& font = kit_.app.fontsBase.serifBold;
  const int count = totals_.countOf(deck);
  const std::string look = count == kDeckSize ? "green" : "def";
  auto block = d.newGroup(kit_.layers.blocks.get());
  block->name = "block " + std::to_string(position);
  d.newImageRect(block.get(), "images/collection/blk-" + look + ".png", t::kBlockWidth, t::kBlockHeight);
  if (!deck.isPlaceholder()) {
    auto cards = d.newGroup(block.get());
    cards->name = "showcase";
    cards->mask = eng::Mask{kMask, t::kBlockWidth, t::kBlockHeight, 0, 0};
    showcase(*cards, deck, spotsByPosition_[position]);
    auto counter = d.newImageRect(block.get(), std::string(art::kBlockCounter) + ".png", kCounterW, kCounterH);
    counter->x = kCounterX, counter->y = kCounterY;
    eng::TextStyle style{.font = font, .size = t::kCounterSize, .align = eng::TextAlign::Right};
    auto held = d.newText(block.get(), std::to_string(count), kCounterX, kCounterY, style);
    held->anchorX = 1;
    tamberlo::setHexColor(*held, "EDE9D9");
    style.align = eng::TextAlign::Left;
    auto of = d.newText(block.get(), "/" + std::to_string(kDeckSize), kCounterX, kCounterY, style);
    of->anchorX = 0;
    tamberlo::setHexColor(*of, "EEC388");
    // the pair is centred on the plate
    const double half = (held->width() + of->width()) / 2;
    held->x = kCounterX - half + held->width();
    of->x = held->x;
  } else {
    auto mark = d.newImageRect(block.get(), std::string(art::kBlockQuestion) + ".png", kQuestionW, kQuestionH);
    mark->y = kQuestionY;
  }
  auto plate = d.newImageRect(block.get(), "images/collection/blk-" + look + "-text.png", kPlateW, kPlateH);
  plate->y = kPlateY;
  auto deckName = d.newText(block.get(), deck.name, 0, kPlateY,
                            {.font = font, .size = t::kDeckNameSize, .align = eng::TextAlign::Center});
  tamberlo::setHexColor(*deckName, "EDE9D9");
  tamberlo::addShadow(*deckName, 1, 2, font, 0, 0, 0, 0.6);
  blockGroups_.push_back(block);
  // hidden: places 6 and 7 where a page holds six, and every "soon" block after the first
  const bool extraSoon = deck.isPlaceholder() && placeholderShown;
  for (const std::string& name : kSupportedLayouts) {
    const std::string grid = fittingLayout(name, kit_.longSide());
    const Spot s = blockPlace(grid, place, kit_.longSide());
    const bool hidden = extraSoon || place >= pageSize(grid);
    kit_.layouts().addLayout(
        block, name, {{"xC", s.x}, {"yC", s.y}, {"scale", s.scale}, {"rotation", 0}, {"alpha", hidden ? 0.0 : 1.0}});
  }
  kit_.onPress(block, [this, block, position] {
    if (!kit_.blocks[position - 1].isPlaceholder() && kit_.view == View::Blocks && block->alpha > 0)
      open(block, position);
  });
}

void BlocksPage::showcase(eng::Group& holder, const DeckBlock& deck, ShowcaseSpots& spots) {
  tamberlo::Display& d = kit_.display();
  // two cards of one colour outside, one of the other colour in the middle
  const bool redOutside = kit_.random(0, 1) == 0;
  const int outer[2] = {redOutside ? 1 : 3, redOutside ? 2 : 4};
  const int swap = kit_.random(0, 1);
  const int suits[3] = {outer[swap], redOutside ? kit_.random(3, 4) : kit_.random(1, 2), outer[1 - swap]};
  for (int i = 0; i < 3; ++i) {
    const std::int64_t number = deck.isRare() ? (suits[i] - 1) * kSuitRanks + kit_.random(1, kSuitRanks)
                                              : suitRankNumber(suits[i], kit_.random(kFaceRanks[0], kFaceRanks[1]));
    if (i > 0) {
      auto shadow = d.newImageRect(&holder, kShadow, kShadowW, kShadowH);
      shadow->x = t::kShowcaseX[i] - t::kShowcaseShadowShift;
      shadow->y = t::kShowcaseY[i] + t::kShowcaseShadowShift;
      shadow->rotation = t::kShowcaseTurn[i];
      shadow->xScale = shadow->yScale = t::kShowcaseScale;
    }
    auto card = d.newGroup(&holder);
    auto face = d.newSprite(card.get(), kit_.app.cardArt.imageSheetAdv, kit_.app.cardArt.cardSequence);
    face->setSequence(cardPicture(deck, number));
    if (!deck.isRare()) {
      auto overlay = d.newImageRect(card.get(), std::string(art::kFirstOverlay) + ".png", art::kOverlayWidth,
                                    art::kOverlayHeight);
      overlay->blend = eng::Blend::Multiply;
      overlay->alpha = t::kShowcaseOverlayAlpha;
    }
    card->x = t::kShowcaseX[i];
    card->y = t::kShowcaseY[i];
    card->rotation = t::kShowcaseTurn[i];
    card->xScale = card->yScale = t::kShowcaseScale;
    spots[number] = {t::kShowcaseX[i], t::kShowcaseY[i], t::kShowcaseTurn[i], t::kShowcaseStartScale, i + 1};
  }
}

void BlocksPage::open(const std::shared_ptr<eng::Group>& block, int position) {
  kit_.view = View::Opening;
  block->toFront();
  tamberlo::Layouts& layouts = kit_.layouts();
  eng::TweenService& tweens = kit_.rt.tweens();
  for (const auto& other : blockGroups_) {
    layouts.removeLayouts(other.get());
    if (other != block) tweens.to(other, {{eng::Prop::Alpha, 0}}, {.time = t::kBlockFadeMs});
  }
  const ShowcaseSpots spots = spotsByPosition_[position];
  const double cx = kit_.rt.content().width / 2, cy = kit_.rt.content().height / 2;
  tweens.to(block, {{eng::Prop::X, cx}, {eng::Prop::Y, cy}},
            {.time = t::kBlockToCentreMs, .onComplete = [this, position, spots](eng::DisplayObject& b) {
               kit_.rt.tweens().to(b.shared_from_this(), {{eng::Prop::Alpha, 0}},
                                   {.time = t::kBlockFadeMs, .onComplete = [this](eng::DisplayObject&) {
                                      for (const auto& g : blockGroups_) g->removeSelf();
                                      blockGroups_.clear();
                                    }});
               opened_(position, spots);
             }});
}

}  // namespace plenwick::collection
