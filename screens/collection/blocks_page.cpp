// The blocks page: the overall total under the title and one block per deck, its frame green
// when the deck is complete, three of its cards fanned out in the frame's window.
#include "card_art/asset_list.h"
#include "screens/collection/overview.h"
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

// Rebuilds the page from nothing: the old blocks go first, then the totals are read once so that
// the header and every block's count come from the same figures.
void Overview::renderBlocks() {
  tamberlo::Layouts& layouts = app_.tamberlo->layouts();
  for (const auto& b : blockGroups_) {
    // The layout entries are dropped while the block is still in place, so the layouts keep none
    // for a removed block.
    layouts.removeLayouts(b.get());
    b->removeSelf();
  }
  blockGroups_.clear();
  blocksLayer_->removeAll();
  // Without this, the spots of decks from an earlier page would linger under their positions.
  spotsByPosition_.clear();
  totals_ = collectionTotals(decks_, app_.db_storage->distinctCards());
  const CollectionTotals& totals = totals_;
  setHeaders(app_.text("card_collection"), totals.total, totals.maximum);
  bool placeholderShown = false;
  // Eight places are tried whatever the layout; renderBlock hides those a smaller page has no room
  // for. Positions count from 1: with a page start of 6, place 0 is position 7 and reads
  // blocks_[6].
  for (int place = 0; place < 8; ++place) {
    const int position = currentPageStart_ + place + 1;
    if (position > static_cast<int>(blocks_.size())) break;
    renderBlock(place, position, totals, placeholderShown);
    // Updated after the call, so the first placeholder still sees false and stays visible.
    placeholderShown = placeholderShown || blocks_[position - 1].isPlaceholder();
  }
  // renderBlock gives a block no position of its own, only layout entries, so this has to follow
  // the last block.
  layouts.setLayout();
}

// Builds one block's objects and registers its place in every supported layout. The order of the
// first children matters: the dump takes child 0 as the frame and looks for the mask on child 1.
void Overview::renderBlock(int place, int position, const CollectionTotals& totals, bool placeholderShown) {
  tamberlo::Display& d = app_.tamberlo->display();
  const DeckBlock& deck = blocks_[position - 1];
  const int count = totals.countOf(deck);
  const std::string look = count == kDeckSize ? "green" : "def";
  auto block = d.newGroup(blocksLayer_.get());
  // The dump reads the position back out of this name by skipping the first six characters, so the
  // prefix must keep its length.
  block->name = "block " + std::to_string(position);
  d.newImageRect(block.get(), "images/collection/blk-" + look + ".png", t::kBlockWidth, t::kBlockHeight);
  if (!deck.isPlaceholder()) {
    auto cards = d.newGroup(block.get());
    cards->name = "showcase";
    cards->mask = eng::Mask{kMask, t::kBlockWidth, t::kBlockHeight, 0, 0};
    // Indexing creates the entry, so only decks with a showcase have one; placeholders are absent
    // from the map.
    showcase(*cards, deck, spotsByPosition_[position]);
    auto counter = d.newImageRect(block.get(), std::string(art::kBlockCounter) + ".png", kCounterW, kCounterH);
    counter->x = kCounterX, counter->y = kCounterY;
    eng::TextStyle style{.font = app_.fontsBase.serifBold, .size = t::kCounterSize, .align = eng::TextAlign::Right};
    auto held = d.newText(block.get(), std::to_string(count), kCounterX, kCounterY, style);
    held->anchorX = 1;
    tamberlo::setHexColor(*held, "EDE9D9");
    style.align = eng::TextAlign::Left;
    auto of = d.newText(block.get(), "/" + std::to_string(kDeckSize), kCounterX, kCounterY, style);
    of->anchorX = 0;
    tamberlo::setHexColor(*of, "EEC388");
    // the pair is centred on the plate
    const double half = (held->width() + of->width()) / 2;
    // Both texts meet at one x, held ending there and the other starting there. With widths 30 and
    // 50, half is 40 and the meeting point -96 - 40 + 30 = -106, so the pair spans -136 to -56,
    // centred on -96.
    held->x = kCounterX - half + held->width();
    of->x = held->x;
  } else {
    auto mark = d.newImageRect(block.get(), std::string(art::kBlockQuestion) + ".png", kQuestionW, kQuestionH);
    mark->y = kQuestionY;
  }
  auto plate = d.newImageRect(block.get(), "images/collection/blk-" + look + "-text.png", kPlateW, kPlateH);
  plate->y = kPlateY;
  auto name = d.newText(block.get(), deck.name, 0, kPlateY,
                        {.font = app_.fontsBase.serifBold, .size = t::kDeckNameSize, .align = eng::TextAlign::Center});
  tamberlo::setHexColor(*name, "EDE9D9");
  tamberlo::addShadow(*name, 1, 2, app_.fontsBase.serifBold, 0, 0, 0, 0.6);
  blockGroups_.push_back(block);
  // hidden: places 6 and 7 where a page holds six, and every "soon" block after the first
  const bool extraSoon = deck.isPlaceholder() && placeholderShown;
  for (const std::string& layout : kSupportedLayouts) {
    // The spot comes from the grid that fits the long side but is stored under the layout's own
    // name, so two layouts may share a grid.
    const std::string grid = fittingLayout(layout, longSide());
    const Spot s = blockPlace(grid, place, longSide());
    // Hiding is done per layout through alpha. With a page size of 6, place 5 shows and place 6
    // does not, yet place 6 appears in a layout that holds eight, with no new render.
    const bool hidden = extraSoon || place >= pageSize(grid);
    app_.tamberlo->layouts().addLayout(
        block, layout, {{"xC", s.x}, {"yC", s.y}, {"scale", s.scale}, {"rotation", 0}, {"alpha", hidden ? 0.0 : 1.0}});
  }
  // The conditions are tested at press time because the view and the block's alpha can change
  // after the block is built; a hidden block therefore does not open.
  onPress(block, [this, block, position] {
    if (!blocks_[position - 1].isPlaceholder() && view_ == "blocks" && block->alpha > 0) openBlock(block, position);
  });
}

// Draws three random cards and records where each lies, keyed by card number.
void Overview::showcase(eng::Group& holder, const DeckBlock& deck, ShowcaseSpots& spots) {
  tamberlo::Display& d = app_.tamberlo->display();
  // two cards of one colour outside, one of the other colour in the middle
  const bool redOutside = random_(0, 1) == 0;
  const int outer[2] = {redOutside ? 1 : 3, redOutside ? 2 : 4};
  const int swap = random_(0, 1);
  // The three suits always differ, so no card repeats. With red outside and swap 0 they are 1,
  // then 3 or 4, then 2; with red inside and swap 1 they are 4, then 1 or 2, then 3.
  const int suits[3] = {outer[swap], redOutside ? random_(3, 4) : random_(1, 2), outer[1 - swap]};
  for (int i = 0; i < 3; ++i) {
    // A rare deck numbers its cards straight through: suit 1 covers 1 to kSuitRanks, and suit 2
    // the next kSuitRanks. Other decks show only the ranks in kFaceRanks.
    const std::int64_t number = deck.isRare() ? (suits[i] - 1) * kSuitRanks + random_(1, kSuitRanks)
                                              : suitRankNumber(suits[i], random_(kFaceRanks[0], kFaceRanks[1]));
    // The first card has no card beneath it to darken, so only the second and third get a shadow,
    // added before the card itself and turned and scaled like it.
    if (i > 0) {
      auto shadow = d.newImageRect(&holder, kShadow, kShadowW, kShadowH);
      shadow->x = t::kShowcaseX[i] - t::kShowcaseShadowShift;
      shadow->y = t::kShowcaseY[i] + t::kShowcaseShadowShift;
      shadow->rotation = t::kShowcaseTurn[i];
      shadow->xScale = shadow->yScale = t::kShowcaseScale;
    }
    auto card = d.newGroup(&holder);
    auto face = d.newSprite(card.get(), app_.cardArt.imageSheetAdv, app_.cardArt.cardSequence);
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
    // The recorded scale is the start scale, not the one drawn here, and layers count from 1.
    spots[number] = {t::kShowcaseX[i], t::kShowcaseY[i], t::kShowcaseTurn[i], t::kShowcaseStartScale, i + 1};
  }
}

}  // namespace plenwick::collection
