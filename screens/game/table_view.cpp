/*
 * Draws the table and moves its cards, taking pile contents from the model and places from the
 * stored grid. The constructor makes the pile groups, and build must follow before other calls,
 * since it creates the background, marks and cards they use. The model is changed first and the
 * view told afterwards: moveCards and the layOut methods look up each card's place in the pile as
 * it already stands. Both drive cards through tweens on the card's group, so a running tween is
 * cancelled before a new one takes over.
 */
#include "screens/game/table_view.h"


#include "card_art/card_sequences.h"

namespace plenwick {

namespace {

using model::PileKind;
using model::PileRef;

// Slots 1 to 4 carry a suit picture and the remaining ones the plain mark; the order must match
// the slot numbers.
const char* kSlotMarks[model::kStashSlotCount] = {
    "images/card-placeholder-spades.png", "images/card-placeholder-clubs.png",
    "images/card-placeholder-diamonds.png", "images/card-placeholder-hearts.png",
    "images/card-placeholder.png",        "images/card-placeholder.png",
    "images/card-placeholder.png",        "images/card-placeholder.png"};
constexpr const char* kColumnMark = "images/card-placeholder.png";
constexpr int kTiltTenthsOfDegree = 15;  // each card is turned by up to 1.5° either way

// Pile numbers start at 1. Passing 0 would wrap to a huge index, so callers must give a real pile
// number.
std::size_t at(int pileNumber) { return static_cast<std::size_t>(pileNumber - 1); }

}  // namespace

TableView::TableView(tamberlo::Display& display, const CardArt& art, const model::Table& table, TableLayers layers)
    : display_(display), rt_(display.runtime()), art_(art), table_(table), layers_(layers) {
  // One loop fills both arrays, which relies on there being as many stash slots as columns.
  for (int i = 1; i <= model::kColumnCount; ++i) {
    columnGroups_[at(i)] = display_.newGroup(&layers_.piles);
    columnGroups_[at(i)]->name = "stack " + std::to_string(i);
    stashGroups_[at(i)] = display_.newGroup(&layers_.piles);
    stashGroups_[at(i)]->name = "stash " + std::to_string(i);
  }
  deckGroup_ = display_.newGroup(&layers_.piles);
  deckGroup_->name = "deck";
  deckoutGroup_ = display_.newGroup(&layers_.piles);
  deckoutGroup_->name = "deckout";
}

void TableView::build(const TableLook& look, const TableGrid& grid, double W, double H, model::DealRandom& random,
                      const std::function<void(CardView&)>& wire) {
  // The look and the grid are stored before anything is drawn, because placeMarks reads grid_ here
  // and ghostOf reads look_ later.
  compact_ = look.compactStack;
  look_ = look;
  grid_ = grid;
  const std::string backgroundFile = "images/bg" + std::to_string(look.background) + ".jpg";
  // Asked for before the first image is created, so that the reading has a head start.
  readAhead(look, backgroundFile);
  BackgroundFit fit = backgroundFit(W, H);
  background_ = display_.newImageRect(&layers_.background, backgroundFile, fit.width, fit.height);
  // The anchor is the bottom edge, which is why fitBackground sets y to H; with another anchor the
  // picture would sit too low.
  background_->anchorY = 1;
  fitBackground(W, H);
  buildMarks();
  placeMarks();
  for (int index = 1; index <= model::kCardCount; ++index) {
    const model::Card& c = table_.card(index);
    std::string face = art::faceSequenceName(look.design.facePrefix, c.lair, c.nominal);
    // One draw per card, in index order, in whole tenths of a degree: a draw of 7 gives 0.7 and
    // one of -15 gives -1.5.
    double tilt = random.between(-kTiltTenthsOfDegree, kTiltTenthsOfDegree) / 10.0;
    auto& slot = cards_[slotOf(index)];
    slot = std::make_unique<CardView>(display_, *deckGroup_, art_, index, face, look.backSequence, look.overlay, tilt);
    slot->group()->x = grid_.deckSpot.x;
    slot->group()->y = grid_.deckSpot.y;
    slot->setScale(grid_.scales.card);
    // Comes last, so the handlers are attached to a card that is already placed and scaled.
    wire(*slot);
  }
}

// The pictures are read off the event thread while the screen is built and the deal waits, so
// the faces show without a stall: the background and the backs first, drawn at once.
void TableView::readAhead(const TableLook& look, const std::string& backgroundFile) {
  std::vector<std::string> sequences{look.backSequence};
  for (int index = 1; index <= model::kCardCount; ++index) {
    const model::Card& c = table_.card(index);
    sequences.push_back(art::faceSequenceName(look.design.facePrefix, c.lair, c.nominal));
  }
  std::vector<std::string> pictures{backgroundFile};
  for (std::string& sheet : art_.sheetPictures(sequences)) pictures.push_back(std::move(sheet));
  rt_.images().prefetch(pictures);
}

// The caller owns the ghost. It takes the original's current rotation as its tilt, and its place
// and scale as they are at this moment, so it does not follow the card afterwards. The coordinates
// are copied unchanged, so it covers the original only if `parent` has the same origin as the
// card's pile group. No handlers are wired to it.
std::unique_ptr<CardView> TableView::ghostOf(int cardIndex, eng::Group& parent) {
  const model::Card& c = table_.card(cardIndex);
  const CardView& original = card(cardIndex);
  auto ghost = std::make_unique<CardView>(display_, parent, art_, cardIndex,
                                          art::faceSequenceName(look_.design.facePrefix, c.lair, c.nominal),
                                          look_.backSequence, look_.overlay, original.group()->rotation);
  ghost->showFace(true);
  ghost->group()->x = original.group()->x;
  ghost->group()->y = original.group()->y;
  ghost->setScale(original.group()->xScale);
  return ghost;
}

// Cards in columns and stash slots stay where they are; they reach the new grid when layOutColumns
// and layOutStash run with movement. The grid must be stored first, since placeMarks reads it.
void TableView::setGrid(const TableGrid& grid, double W, double H) {
  grid_ = grid;
  fitBackground(W, H);
  placeMarks();
  for (int index : table_.pile(model::deckPile())) {
    card(index).group()->x = grid_.deckSpot.x;
    card(index).group()->y = grid_.deckSpot.y;
  }
}

void TableView::fitBackground(double W, double H) {
  BackgroundFit fit = backgroundFit(W, H);
  background_->setSize(fit.width, fit.height);
  background_->x = W / 2;
  background_->y = H;
  background_->xScale = background_->yScale = fit.scale;
}

// The marks are only created here and get their place and scale from placeMarks, which must run
// next. The order of creation follows the array index, so mark i belongs to pile i + 1.
void TableView::buildMarks() {
  for (std::size_t i = 0; i < columnMarks_.size(); ++i)
    columnMarks_[i] = display_.newImageRect(&layers_.marks, kColumnMark, kMarkArtWidth, kMarkArtHeight);
  for (std::size_t i = 0; i < slotMarks_.size(); ++i)
    slotMarks_[i] = display_.newImageRect(&layers_.marks, kSlotMarks[i], kMarkArtWidth, kMarkArtHeight);
  deckMark_ = display_.newRect(&layers_.marks, 0, 0, kMarkArtWidth, kMarkArtHeight);
  deckoutMark_ = display_.newRect(&layers_.marks, 0, 0, kMarkArtWidth, kMarkArtHeight);
  // The deck and deckout marks stay hidden but are still placed with the others.
  deckMark_->isVisible = deckoutMark_->isVisible = false;
}

void TableView::placeMarks() {
  auto place = [this](eng::DisplayObject& m, eng::Point p) {
    m.x = p.x;
    m.y = p.y;
    m.xScale = m.yScale = grid_.scales.mark;
  };
  for (std::size_t i = 0; i < columnMarks_.size(); ++i) place(*columnMarks_[i], grid_.columns[i]);
  for (std::size_t i = 0; i < slotMarks_.size(); ++i) place(*slotMarks_[i], grid_.slots[i]);
  place(*deckMark_, grid_.deckSpot);
  place(*deckoutMark_, grid_.deckSpot);
}

// Marks beyond the columns in play are hidden even when `shown` is true: with 6 columns, marks 7
// and 8 stay off.
void TableView::setColumnMarksShown(int columns, bool shown) {
  for (int i = 1; i <= model::kColumnCount; ++i) columnMarks_[at(i)]->isVisible = shown && i <= columns;
}

eng::Group& TableView::pileGroup(const PileRef& pile) {
  switch (pile.kind) {
    case PileKind::stack: return *columnGroups_[at(pile.index)];
    case PileKind::stash: return *stashGroups_[at(pile.index)];
    case PileKind::deck: return *deckGroup_;
    case PileKind::deckout: return *deckoutGroup_;
  }
  // Reached only by a kind outside the four cases; the deck's group then serves as the fallback.
  return *deckGroup_;
}

eng::Point TableView::pilePosition(const PileRef& pile) const {
  switch (pile.kind) {
    case PileKind::stack: return grid_.columns[at(pile.index)];
    case PileKind::stash: return grid_.slots[at(pile.index)];
    // Deck and deckout share one spot, so cards of both lie on top of each other.
    default: return grid_.deckSpot;
  }
}

// A column fans its cards out by its spacing; a stash slot piles them one unit apart, so a
// foundation looks slightly thick.
eng::Point TableView::placeInPile(const PileRef& pile, std::size_t place) const {
  // The spacing comes from the pile's present size, not from `place`, so adding or removing a card
  // can shift every card in the column. In compact mode, place 3 lies 3 * 38 = 114 below the base
  // in a column of 8, but 3 * 32 = 96 in a column of 9.
  eng::Point base = pilePosition(pile);
  const double k = static_cast<double>(place);
  if (pile.kind == PileKind::stack)
    return {base.x, base.y + k * columnSpacing(static_cast<int>(table_.pile(pile).size()), compact_)};
  if (pile.kind == PileKind::stash) return {base.x, base.y + k};
  return base;
}

eng::Point TableView::landingSpot(const PileRef& pile) const {
  // The card is not in the pile yet, so the spacing is taken for one card more. A compact column
  // of 8 will hold 9, so the card lands 8 * 32 = 256 below the base, not 8 * 38 = 304.
  const std::size_t count = table_.pile(pile).size();
  eng::Point base = pilePosition(pile);
  if (pile.kind == PileKind::stack)
    return {base.x, base.y + static_cast<double>(count) * columnSpacing(static_cast<int>(count) + 1, compact_)};
  if (pile.kind == PileKind::stash) return {base.x, base.y + static_cast<double>(count)};
  return base;
}

void TableView::stopFlight(CardView& c) {
  rt_.tweens().cancelAll(c.group().get());
  // A card stopped while it waits for a delayed flight has not been turned by that flight's
  // onStart, so it is turned here. Cards the model still holds in the deck are left as they are.
  if (table_.card(c.cardIndex()).position != PileKind::deck) c.showFace(true);
}

// The model must already hold the cards in `to`, because their places are looked up there. Cards
// are inserted in the order given, so that order should follow the pile's.
void TableView::moveCards(const std::vector<int>& cards, const PileRef& to, const Glide& glide) {
  eng::Group& group = pileGroup(to);
  const std::vector<int>& pile = table_.pile(to);
  const bool toStash = to.kind == PileKind::stash;
  const double scale = toStash ? grid_.scales.stashCard : grid_.scales.card;
  double delay = glide.delay;
  for (int index : cards) {
    CardView& c = card(index);
    group.insert(c.group());
    // A card not found in the pile ends with place equal to the pile's size, one step past the
    // last card.
    std::size_t place = 0;
    while (place < pile.size() && pile[place] != index) ++place;
    eng::Point target = glide.toBase ? pilePosition(to) : placeInPile(to, place);
    // An earlier tween left running would keep pulling the card towards its old target.
    rt_.tweens().cancelAll(c.group().get());
    if (delay <= 0) c.showFace(true);  // it leaves now; a delayed card turns as its flight begins
    // Both must be zero for a jump. A card with no travel time but a delay still goes through a
    // tween, so that it waits its turn.
    if (glide.ms <= 0 && delay <= 0) {
      c.group()->x = target.x;
      c.group()->y = target.y;
      if (toStash) c.setScale(scale);
    } else {
      eng::TweenTargets targets{{eng::Prop::X, target.x}, {eng::Prop::Y, target.y}};
      // Only a card bound for the stash changes scale on the way. One that leaves it keeps the
      // small scale until layOutPile sets the column's.
      if (toStash) targets.push_back({eng::Prop::XScale, scale}), targets.push_back({eng::Prop::YScale, scale});
      // The handler holds a reference to the card's view, which stays valid because cards_ owns
      // the view and moving cards between piles never replaces it.
      rt_.tweens().to(c.group(), targets,
                      {.time = glide.ms, .delay = delay, .easing = glide.easing,
                       .onStart = [&c](eng::DisplayObject&) { c.showFace(true); }});
    }
    // With a delay of 100 and a stagger of 50 the cards start at 100, 150 and 200. Even at delay
    // 0, a stagger makes all but the first card wait.
    delay += glide.stagger;
  }
}

void TableView::layOutColumns(bool withMovement, double ms) {
  for (int col = 1; col <= model::kColumnCount; ++col) layOutPile(model::column(col), withMovement, ms);
}

// Passing no glide time makes the cards jump to their slots instead of gliding.
void TableView::layOutStash(bool withMovement) {
  for (int slot = 1; slot <= model::kStashSlotCount; ++slot) layOutPile(model::stashSlot(slot), withMovement, std::nullopt);
}

// Column cards glide to their places over `glideMs`; stash cards go there at once and lose any
// tint, since every card in a slot looks plain.
void TableView::layOutPile(const PileRef& ref, bool withMovement, std::optional<double> glideMs) {
  const bool stash = ref.kind == PileKind::stash;
  const std::vector<int>& pile = table_.pile(ref);
  for (std::size_t k = 0; k < pile.size(); ++k) {
    CardView& c = card(pile[k]);
    if (withMovement) {
      // Ends a flight from moveCards before the new place is set, and turns up a card whose flight
      // had not begun.
      stopFlight(c);
      const eng::Point p = placeInPile(ref, k);
      if (glideMs) {
        rt_.tweens().to(c.group(), {{eng::Prop::X, p.x}, {eng::Prop::Y, p.y}},
                        {.time = *glideMs, .easing = eng::Easing::InOutCubic});
      } else {
        c.group()->x = p.x;
        c.group()->y = p.y;
      }
    }
    // Set at once, also while the card glides, and even without movement, when positions and
    // running tweens are left alone.
    c.setScale(stash ? grid_.scales.stashCard : grid_.scales.card);
    if (stash) c.clearDimming();
    // Both flags are cleared for every card in the pile, so whoever decides what may be played has
    // to set them again after this pass.
    c.canPick = c.canDoubleTap = false;
  }
}

// Uses the top card's current place, so during a glide the box moves with the card. The art size
// is taken without the card's scale or tilt: a card at (300, 400) holds points with x between 220
// and 380 and y between 275 and 525, edges excluded.
bool TableView::boxHolds(const PileRef& pile, eng::Point p) const {
  const std::vector<int>& cards = table_.pile(pile);
  double cx, cy, w, h;
  if (!cards.empty()) {
    const auto& g = *card(cards.back()).group();
    cx = g.x, cy = g.y, w = kCardArtWidth, h = kCardArtHeight;
  } else {
    eng::Point m = pilePosition(pile);
    cx = m.x, cy = m.y, w = kMarkArtWidth, h = kMarkArtHeight;
  }
  return p.x > cx - w / 2 && p.x < cx + w / 2 && p.y > cy - h / 2 && p.y < cy + h / 2;
}

// Looks at tweens on the cards' own groups, so other animations on the screen do not count. Every
// entry of cards_ is dereferenced, so build must have run.
bool TableView::cardsAtRest() const {
  for (const auto& c : cards_)
    if (!rt_.tweens().activeOn(c->group().get()).empty()) return false;
  return true;
}

}  // namespace plenwick
