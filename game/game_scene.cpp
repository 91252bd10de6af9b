#include "game/game_scene.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/card_view.h"
#include "game/controls.h"
#include "game/model/game_session.h"
#include "game/table_layout.h"
#include "game/victory.h"
#include "shell/art_catalogue/card_backs.h"
#include "shell/art_catalogue/card_sequences.h"
#include "shell/art_catalogue/deck_design.h"

namespace plenwick {

namespace {

using model::PileKind;
using model::PileRef;

constexpr double kDealDelay = 600;          // after the build
constexpr double kDealStagger = 10;         // between two cards of the deal
constexpr double kDealFlight = 500;
constexpr double kMarksBack = 1000;         // after the deal began
constexpr double kFanOut = 1500;            // after the deal began
constexpr double kHandlerDelay = 100;       // pick-up handlers after every pass
constexpr double kSaveDelay = 100;          // the saved game after every move
constexpr double kWarnRearm = 1000;
constexpr double kTableDoubleTapPass = 400;
constexpr double kShadowShift = 50;

const std::vector<std::string> kSupportedLayouts = {"widescreen", "widescreen_vert", "ipad",          "ipad_vert",
                                                    "ultrawide",  "ultrawide_vert",  "iphonex",       "iphonex_vert"};

const char* kSlotMarks[8] = {"images/card-placeholder-spades.png", "images/card-placeholder-clubs.png",
                             "images/card-placeholder-diamonds.png", "images/card-placeholder-hearts.png",
                             "images/card-placeholder.png", "images/card-placeholder.png",
                             "images/card-placeholder.png", "images/card-placeholder.png"};

double moveDuration(std::int64_t animspeed) {
  switch (animspeed) {
    case 2: return 50;
    case 3: return 0;
    default: return 150;
  }
}

std::int64_t setting(SettingsPort& s, const char* key) { return asInt(s.get(key)); }

class GameScene : public eng::Scene {
 public:
  GameScene(AppContext& app, PlatformGameService* gameService)
      : app_(app), rt_(app.rt), gameService_(gameService) {}

  void create(eng::Group& view, const nlohmann::json&) override;
  void destroy() override {
    killRuntimesGame();
    app_.tableDump = nullptr;
  }

 private:
  // ---- building
  void readSettings();
  void buildLayers(eng::Group& view);
  void buildBackground();
  void buildMarks();
  void buildCards();
  void calculateGrid();
  void placeMarks();
  void buildControls();
  eng::Point pilePosition(const PileRef& pile) const;
  eng::Group& pileGroup(const PileRef& pile);
  CardView& card(int cardIndex) { return *cards_[cardIndex]; }

  // ---- the deal
  void startDeal();
  void afterDeal();

  // ---- the re-evaluation pass
  void realignCards(bool withMovement);
  void stackInPileOrder();
  void glide(CardView& c, double x, double y, double scale, bool withScale);
  void attachColumnHandlers(const model::TablePickUp& pickUp);
  void detachAllHandlers();

  // ---- touches
  bool startDrag(CardView& c, eng::TouchEvent& e);
  bool screenDrag(eng::TouchEvent& e);
  void pickUp(eng::TouchEvent& e);
  void follow();
  void release();
  bool onCardTap(CardView& c, const eng::TapEvent& e);
  void doubleTap(int column, bool fromTable);
  void bgDoubleTap();
  std::vector<int> cardsOnTop(int cardIndex) const;
  bool boxHolds(const PileRef& pile, eng::Point p) const;

  // ---- moves, warning, undo, score and clock
  void moveAccepted();
  void scheduleSave();
  void warnAvailableMoves();
  void undo();
  void refreshScore();
  void tickClock();

  // ---- leaving
  void killRuntimesGame();
  void leaveToMenu();
  void restart(bool sameDeal);
  bool onKey(const eng::KeyEvent& e);
  void onOrientationChangeGame();
  void startVictory();

  nlohmann::json dumpTable() const;

  AppContext& app_;
  eng::Runtime& rt_;
  PlatformGameService* gameService_;
  std::unique_ptr<model::GameSession> session_;

  // settings fixed at the build
  bool lefthanded_ = false, compact_ = false, fullwidth_ = false;
  double moveMs_ = 150;
  art::DeckDesign design_;
  art::OverlayLook look_;
  std::string backSequence_;
  int bgNumber_ = 1;

  // display
  std::shared_ptr<eng::Group> bgLayer_, marksLayer_, pilesLayer_, fallingLayer_, controlsLayer_, warnLayer_,
      windowLayer_, fireworksLayer_;
  std::shared_ptr<eng::Image> background_;
  std::array<std::shared_ptr<eng::Group>, 8> columnGroups_, stashGroups_;
  std::shared_ptr<eng::Group> deckGroup_, deckoutGroup_;
  std::array<std::shared_ptr<eng::Image>, 8> columnMarks_, slotMarks_;
  std::shared_ptr<eng::Rect> deckMark_, deckoutMark_;
  std::array<std::unique_ptr<CardView>, 53> cards_;  // by cardIndex, 1..52
  std::shared_ptr<eng::Image> shadow_;
  std::shared_ptr<eng::Group> warnPanel_;
  std::unique_ptr<GameControls> controls_;
  std::unique_ptr<Victory> victory_;
  TableGrid grid_;
  std::string layoutName_;
  bool lastLandscape_ = false;

  // interaction
  int movingTarget_ = 0;
  int handsFree_ = 1;
  eng::Point pickMark_, touchStart_;
  int warnActive_ = 0;
  bool dealt_ = false;

  // listeners
  int touchListener_ = 0, frameListener_ = 0, keyListener_ = 0, orientationListener_ = 0;
  bool stopped_ = false;
  bool idleTimerTaken_ = false;
};

// ---------------------------------------------------------------- building

void GameScene::create(eng::Group& view, const nlohmann::json&) {
  app_.currentScene = "game";
  app_.cur_app_state = 2;
  app_.updateScreenGlobals();

  // seed with the time in whole seconds; the session counts the deal, checks the saved game
  // and shuffles the deck
  session_ = std::make_unique<model::GameSession>(*app_.settingsModule, static_cast<std::uint32_t>(app_.now()),
                                                  [this] { warnAvailableMoves(); });
  readSettings();
  buildLayers(view);
  buildBackground();
  buildMarks();
  calculateGrid();
  placeMarks();
  buildCards();
  for (auto& m : columnMarks_) m->isVisible = false;

  app_.timers().performWithDelay(1000, [this](const eng::TimerEvent&) { tickClock(); }, 0, "gameClock");

  if (setting(*app_.settingsModule, "backlight") == 1) {
    rt_.setIdleTimerDisabled(true);
    idleTimerTaken_ = true;
  }
  touchListener_ = rt_.addTouchListener([this](eng::TouchEvent& e) { return screenDrag(e); });
  frameListener_ = rt_.addEnterFrameListener([this](double) {
    follow();
    if (victory_ && session_->fireworksActive()) victory_->frame();
  });
  keyListener_ = rt_.addKeyListener([this](const eng::KeyEvent& e) { return onKey(e); });
  orientationListener_ = rt_.addOrientationListener([this](const std::string&) { onOrientationChangeGame(); });
  lastLandscape_ = grid_.landscape;
  app_.tableDump = [this] { return dumpTable(); };

  app_.timers().performWithDelay(kDealDelay, [this](const eng::TimerEvent&) { startDeal(); });
}

void GameScene::readSettings() {
  SettingsPort& s = *app_.settingsModule;
  lefthanded_ = setting(s, "lefthanded") == 1;
  compact_ = setting(s, "compact_stack") == 1;
  fullwidth_ = setting(s, "fullwidth") == 1;
  moveMs_ = moveDuration(setting(s, "animspeed"));
  model::DealRandom& random = session_->random();
  // the collection decks' prefixes arrive with the collection; until then a base type names none
  design_ = art::deckDesign(setting(s, "decktype"), setting(s, "deck_type"), setting(s, "overlay_type"),
                            [](std::int64_t) { return std::optional<std::string>(); });
  look_ = art::overlayLook(design_.overlayType, setting(s, "oldness"));
  backSequence_ = art::backSequenceName(setting(s, "back"), [&random](std::int64_t lo, std::int64_t hi) {
    return static_cast<std::int64_t>(random.between(static_cast<int>(lo), static_cast<int>(hi)));
  });
  std::int64_t bg = setting(s, "bg");
  bgNumber_ = (bg >= 1 && bg <= 22) ? static_cast<int>(bg) : random.between(1, 22);
}

void GameScene::buildLayers(eng::Group& view) {
  for (auto* layer : {&bgLayer_, &marksLayer_, &pilesLayer_, &fallingLayer_, &controlsLayer_, &warnLayer_,
                      &windowLayer_, &fireworksLayer_})
    *layer = rt_.newGroup(&view);
  bgLayer_->name = "background";
  pilesLayer_->name = "piles";
  controlsLayer_->name = "controls";
  warnLayer_->name = "warning";
  for (int i = 0; i < 8; ++i) {
    columnGroups_[i] = rt_.newGroup(pilesLayer_.get());
    columnGroups_[i]->name = "stack " + std::to_string(i + 1);
    stashGroups_[i] = rt_.newGroup(pilesLayer_.get());
    stashGroups_[i]->name = "stash " + std::to_string(i + 1);
  }
  deckGroup_ = rt_.newGroup(pilesLayer_.get());
  deckGroup_->name = "deck";
  deckoutGroup_ = rt_.newGroup(pilesLayer_.get());
  deckoutGroup_->name = "deckout";

  shadow_ = rt_.newImageRect(pilesLayer_.get(), "images/card-shadow.png", kShadowArtWidth, kShadowArtHeight);
  shadow_->anchorY = 0;
  shadow_->isVisible = false;

  controls_ = std::make_unique<GameControls>(
      app_, *controlsLayer_,
      ControlsActions{[this] { return session_->time(); }, [this] { leaveToMenu(); }, [this] { undo(); },
                      [this] { restart(true); }, [this] { restart(false); }});
  victory_ = std::make_unique<Victory>(
      app_, *fallingLayer_, *windowLayer_, *fireworksLayer_,
      VictoryHooks{[this](int cardIndex) -> eng::ObjectPtr {
                     return cards_[cardIndex] ? cards_[cardIndex]->group() : nullptr;
                   },
                   [this] {
                     killRuntimesGame();
                     victory_->clearParticles();
                     app_.sounds.soundClick();
                     rt_.scenes().gotoScene("collections", {.params = {{"redeem", 1}}});
                   }},
      static_cast<std::uint32_t>(app_.now()));
}

void GameScene::buildBackground() {
  BackgroundFit fit = backgroundFit(app_.W, app_.H);
  background_ = rt_.newImageRect(bgLayer_.get(), "images/bg" + std::to_string(bgNumber_) + ".jpg", fit.width,
                                 fit.height);
  background_->anchorY = 1;
  background_->x = app_.W / 2;
  background_->y = app_.H;
  background_->xScale = background_->yScale = fit.scale;
  background_->addTapListener([this](eng::TapEvent& e) {
    if (e.numTaps >= 2) bgDoubleTap();
    return true;
  });
}

void GameScene::buildMarks() {
  for (int i = 0; i < 8; ++i) {
    columnMarks_[i] = rt_.newImageRect(marksLayer_.get(), "images/card-placeholder.png", kMarkArtWidth, kMarkArtHeight);
    slotMarks_[i] = rt_.newImageRect(marksLayer_.get(), kSlotMarks[i], kMarkArtWidth, kMarkArtHeight);
  }
  deckMark_ = rt_.newRect(marksLayer_.get(), 0, 0, kMarkArtWidth, kMarkArtHeight);
  deckoutMark_ = rt_.newRect(marksLayer_.get(), 0, 0, kMarkArtWidth, kMarkArtHeight);
  deckMark_->isVisible = deckoutMark_->isVisible = false;
}

void GameScene::calculateGrid() {
  app_.updateScreenGlobals();
  app_.tamberlo->layouts().clearLayout(kSupportedLayouts);
  layoutName_ = app_.tamberlo->layouts().detectLayout();
  GridInput in;
  in.W = app_.W;
  in.H = app_.H;
  in.insets = rt_.safeAreaContent();
  in.layoutName = layoutName_;
  in.columns = session_->options().columns;
  in.fullwidth = fullwidth_;
  in.lefthanded = lefthanded_;
  in.upsideDown = rt_.deviceOrientation() == eng::DeviceOrientation::PortraitUpsideDown;
  grid_ = plenwick::calculateGrid(in);
  buildControls();
}

void GameScene::buildControls() {
  ControlsLayoutInput in;
  in.layoutName = layoutName_;
  in.W = app_.W;
  in.H = app_.H;
  in.leftInset = rt_.safeAreaContent().left;
  in.raise = grid_.raise;
  in.lefthanded = lefthanded_;
  in.scoresShown = session_->isScoreShown();
  controls_->build(in);
  refreshScore();
  controls_->setClockText(session_->clockText());
}

void GameScene::placeMarks() {
  int columns = session_->options().columns;
  for (int i = 0; i < 8; ++i) {
    auto& m = columnMarks_[i];
    m->x = grid_.columns[i].x;
    m->y = grid_.columns[i].y;
    m->xScale = m->yScale = grid_.scales.mark;
    m->isVisible = i < columns && m->isVisible;
    auto& s = slotMarks_[i];
    s->x = grid_.slots[i].x;
    s->y = grid_.slots[i].y;
    s->xScale = s->yScale = grid_.scales.mark;
  }
  for (auto& m : {deckMark_, deckoutMark_}) {
    m->x = grid_.deckSpot.x;
    m->y = grid_.deckSpot.y;
    m->xScale = m->yScale = grid_.scales.mark;
  }
}

void GameScene::buildCards() {
  model::DealRandom& random = session_->random();
  for (int index = 1; index <= 52; ++index) {
    const model::Card& c = session_->table().card(index);
    std::string face = art::faceSequenceName(design_.facePrefix, c.lair, c.nominal);
    double tilt = random.between(-15, 15) / 10.0;
    cards_[index] = std::make_unique<CardView>(rt_, *deckGroup_, app_.cardArt, index, face, backSequence_, look_, tilt);
    CardView& view = *cards_[index];
    view.group()->x = grid_.deckSpot.x;
    view.group()->y = grid_.deckSpot.y;
    view.setScale(grid_.scales.card);
    view.group()->addTouchListener([this, &view](eng::TouchEvent& e) { return startDrag(view, e); });
    view.group()->addTapListener([this, &view](eng::TapEvent& e) { return onCardTap(view, e); });
  }
}

eng::Point GameScene::pilePosition(const PileRef& pile) const {
  switch (pile.kind) {
    case PileKind::stack: return grid_.columns[pile.index - 1];
    case PileKind::stash: return grid_.slots[pile.index - 1];
    default: return grid_.deckSpot;
  }
}

eng::Group& GameScene::pileGroup(const PileRef& pile) {
  switch (pile.kind) {
    case PileKind::stack: return *columnGroups_[pile.index - 1];
    case PileKind::stash: return *stashGroups_[pile.index - 1];
    case PileKind::deck: return *deckGroup_;
    case PileKind::deckout: return *deckoutGroup_;
  }
  return *deckGroup_;
}

// ---------------------------------------------------------------- the deal

void GameScene::startDeal() {
  app_.sounds.soundShuffle();
  std::vector<model::DealtCard> dealt = session_->deal();
  dealt_ = true;
  if (session_->isResumed()) {
    // every card straight to its pile's base position, face up
    stackInPileOrder();
    for (int index = 1; index <= 52; ++index) {
      CardView& c = card(index);
      eng::Point p = pilePosition(session_->table().card(index).pile());
      c.group()->x = p.x;
      c.group()->y = p.y;
      c.showFace(true);
    }
  } else {
    for (std::size_t k = 0; k < dealt.size(); ++k) {
      CardView& c = card(dealt[k].cardIndex);
      pileGroup(model::column(dealt[k].column)).insert(c.group());
      eng::Point p = grid_.columns[dealt[k].column - 1];
      rt_.tweens().to(c.group(), {{eng::Prop::X, p.x}, {eng::Prop::Y, p.y}},
                      {.time = kDealFlight, .delay = (k + 1) * kDealStagger, .easing = eng::Easing::Linear,
                       .onStart = [&c](eng::DisplayObject&) { c.showFace(true); }});
    }
  }
  afterDeal();
}

void GameScene::afterDeal() {
  realignCards(false);
  app_.timers().performWithDelay(kMarksBack, [this](const eng::TimerEvent&) {
    int columns = session_->options().columns;
    for (int i = 0; i < 8; ++i) columnMarks_[i]->isVisible = i < columns;
  });
  app_.timers().performWithDelay(kFanOut, [this](const eng::TimerEvent&) {
    realignCards(true);
    session_->writeDealRecord();
  });
}

// ---------------------------------------------------------------- the re-evaluation pass

void GameScene::glide(CardView& c, double x, double y, double scale, bool withScale) {
  rt_.tweens().cancelAll(c.group().get());
  eng::TweenTargets to{{eng::Prop::X, x}, {eng::Prop::Y, y}};
  if (withScale) to.push_back({eng::Prop::XScale, scale}), to.push_back({eng::Prop::YScale, scale});
  rt_.tweens().to(c.group(), to, {.time = moveMs_, .easing = eng::Easing::InOutCubic});
}

void GameScene::detachAllHandlers() {
  for (int i = 1; i <= 52; ++i) cards_[i]->canPick = cards_[i]->canDoubleTap = false;
}

void GameScene::realignCards(bool withMovement) {
  // once won, the cards belong to the victory's physics
  if (session_->fireworksActive()) return;
  const model::Table& table = session_->table();
  for (int col = 1; col <= 8; ++col) {
    const std::vector<int>& pile = table.pile(model::column(col));
    double spacing = columnSpacing(static_cast<int>(pile.size()), compact_);
    double offset = 0;
    for (int index : pile) {
      CardView& c = card(index);
      if (withMovement) glide(c, grid_.columns[col - 1].x, grid_.columns[col - 1].y + offset, 0, false);
      offset += spacing;
      c.setScale(grid_.scales.card);
      c.canPick = c.canDoubleTap = false;
    }
  }

  model::RealignResult result = session_->realignCards();
  for (int index : result.exposed) card(index).showFace(true);
  if (result.pointsEarned) refreshScore();

  for (const auto& column : result.pickUp.columns)
    for (const auto& p : column) card(p.cardIndex).setLook(p.look);
  attachColumnHandlers(result.pickUp);

  for (int slot = 1; slot <= 8; ++slot) {
    const std::vector<int>& pile = table.pile(model::stashSlot(slot));
    for (std::size_t k = 0; k < pile.size(); ++k) {
      CardView& c = card(pile[k]);
      if (withMovement) {
        rt_.tweens().cancelAll(c.group().get());
        c.group()->x = grid_.slots[slot - 1].x;
        c.group()->y = grid_.slots[slot - 1].y + static_cast<double>(k);
      }
      c.setScale(grid_.scales.stashCard);
      c.clearDimming();
      c.canPick = c.canDoubleTap = false;
    }
  }
  for (int index : result.pickUp.stashTops) card(index).canPick = movingTarget_ == 0 || handsFree_ == 1;

  if (result.won) startVictory();
}

// Every card is drawn above the one it lies on: a pile's display order follows the pile. Moves,
// undos and the deal insert cards in that order already; a resumed table is laid out with it.
void GameScene::stackInPileOrder() {
  const model::Table& table = session_->table();
  auto order = [&](const PileRef& ref) {
    eng::Group& group = pileGroup(ref);
    for (int index : table.pile(ref)) group.insert(card(index).group());
  };
  for (int i = 1; i <= 8; ++i) order(model::column(i)), order(model::stashSlot(i));
  order(model::deckPile());
  order(model::deckoutPile());
}

void GameScene::attachColumnHandlers(const model::TablePickUp& pickUp) {
  // a handler goes to whatever card stands at that place of that column when the timer fires
  for (std::size_t col = 0; col < pickUp.columns.size(); ++col) {
    for (std::size_t place = 0; place < pickUp.columns[col].size(); ++place) {
      const model::CardPickUp& p = pickUp.columns[col][place];
      if (!p.canDrag && !p.canDoubleTap) continue;
      bool drag = p.canDrag, tap = p.canDoubleTap;
      app_.timers().performWithDelay(kHandlerDelay, [this, col, place, drag, tap](const eng::TimerEvent&) {
        if (handsFree_ == 0) return;  // a drag began meanwhile: every other card stays without handlers
        const std::vector<int>& pile = session_->table().pile(model::column(static_cast<int>(col) + 1));
        if (place >= pile.size()) return;
        CardView& c = card(pile[place]);
        c.canPick = drag;
        c.canDoubleTap = tap;
      });
    }
  }
}

// ---------------------------------------------------------------- touches

bool GameScene::startDrag(CardView& c, eng::TouchEvent& e) {
  if (e.phase == eng::Phase::Began) {
    c.doubleTapArmed = c.canDoubleTap;
    if (c.canPick && movingTarget_ == 0) movingTarget_ = c.cardIndex();
  }
  return false;  // the screen-wide handler sees the same touch
}

bool GameScene::screenDrag(eng::TouchEvent& e) {
  switch (e.phase) {
    case eng::Phase::Began:
      if (movingTarget_ != 0 && handsFree_ == 1) pickUp(e);
      break;
    case eng::Phase::Moved:
      if (movingTarget_ != 0 && handsFree_ == 0) {
        CardView& c = card(movingTarget_);
        c.group()->x = pickMark_.x + (e.x - touchStart_.x);
        c.group()->y = pickMark_.y + (e.y - touchStart_.y);
        follow();
      }
      break;
    case eng::Phase::Ended:
    case eng::Phase::Cancelled:
      if (movingTarget_ != 0 && handsFree_ == 0) release();
      else movingTarget_ = 0;
      break;
    default: break;
  }
  return true;
}

std::vector<int> GameScene::cardsOnTop(int cardIndex) const {
  const model::Card& c = session_->table().card(cardIndex);
  if (c.position != PileKind::stack) return {};
  const std::vector<int>& pile = session_->table().pile(c.pile());
  auto it = std::find(pile.begin(), pile.end(), cardIndex);
  return it == pile.end() ? std::vector<int>{} : std::vector<int>(it + 1, pile.end());
}

void GameScene::pickUp(eng::TouchEvent& e) {
  handsFree_ = 0;
  CardView& c = card(movingTarget_);
  const model::Card& m = session_->table().card(movingTarget_);
  eng::Group& pile = pileGroup(m.pile());
  pile.toFront();
  detachAllHandlers();
  rt_.tweens().cancelAll(c.group().get());
  pickMark_ = {c.group()->x, c.group()->y};
  touchStart_ = {e.x, e.y};
  // The shadow's proportions are those of a card drawn at scale 1; the card on screen is
  // smaller, so the shadow shrinks with it, and the run it covers is measured as drawn (the
  // cards of a dragged run are 38 units apart whatever their scale).
  const double cardScale = c.group()->yScale;
  const double cardHeight = kCardArtHeight * cardScale;
  int n = static_cast<int>(cardsOnTop(movingTarget_).size());
  double runFactor = m.position == PileKind::stack ? (cardHeight + kDragSpacing * n) / cardHeight : 1.0;
  double scale = 1.1 * kShadowArtWidth / kCardArtWidth * cardScale;
  shadow_->xScale = scale;
  shadow_->yScale = scale * runFactor;
  // the shadow lies in the moving pile, under its cards
  pile.insertAt(0, shadow_);
  shadow_->isVisible = true;
  follow();
}

void GameScene::follow() {
  if (movingTarget_ == 0 || handsFree_ != 0) return;
  CardView& c = card(movingTarget_);
  double x = c.group()->x, y = c.group()->y;
  int k = 0;
  for (int index : cardsOnTop(movingTarget_)) {
    ++k;
    CardView& above = card(index);
    rt_.tweens().cancelAll(above.group().get());
    above.group()->x = x;
    above.group()->y = y + kDragSpacing * k;
  }
  double halfW = app_.W / 2, halfH = app_.H / 2;
  double topEdge = y - kCardArtHeight * c.group()->yScale / 2;
  shadow_->x = x + kShadowShift * (x - halfW) / halfW;
  shadow_->y = topEdge + kShadowShift * (y - halfH) / halfH;
}

bool GameScene::boxHolds(const PileRef& pile, eng::Point p) const {
  const std::vector<int>& cards = session_->table().pile(pile);
  double cx, cy, w, h;
  if (!cards.empty()) {
    const auto& g = *cards_[cards.back()]->group();
    cx = g.x, cy = g.y, w = kCardArtWidth, h = kCardArtHeight;
  } else {
    eng::Point m = pilePosition(pile);
    cx = m.x, cy = m.y, w = kMarkArtWidth, h = kMarkArtHeight;
  }
  return p.x > cx - w / 2 && p.x < cx + w / 2 && p.y > cy - h / 2 && p.y < cy + h / 2;
}

void GameScene::release() {
  handsFree_ = 1;
  shadow_->isVisible = false;
  int moving = movingTarget_;
  const model::Card& m = session_->table().card(moving);
  PileRef from = m.pile();
  eng::Point drop{card(moving).group()->x, card(moving).group()->y};
  bool accepted = false;
  int columns = session_->options().columns;
  for (int col = 1; col <= columns && !accepted; ++col) {
    // the run's own column is no target: dropping it there puts it back
    if (from == model::column(col)) continue;
    if (boxHolds(model::column(col), drop)) accepted = session_->dropOnColumn(moving, col);
  }
  bool alone = cardsOnTop(moving).empty();
  for (int slot = 1; slot <= 8 && !accepted && alone; ++slot)
    if (!(from == model::stashSlot(slot)) && boxHolds(model::stashSlot(slot), drop))
      accepted = session_->dropOnStash(moving, slot);
  if (accepted) {
    PileRef to = session_->table().card(moving).pile();
    eng::Group& target = pileGroup(to);
    target.insert(card(moving).group());
    for (int index : cardsOnTop(moving)) target.insert(card(index).group());
    moveAccepted();
  }
  realignCards(true);
  movingTarget_ = 0;
}

bool GameScene::onCardTap(CardView& c, const eng::TapEvent& e) {
  // a double tap on a card belongs to that card; only the bare table sweeps all columns
  if (e.numTaps >= 2 && c.doubleTapArmed) {
    const model::Card& m = session_->table().card(c.cardIndex());
    if (m.position == PileKind::stack && session_->table().isTop(c.cardIndex())) doubleTap(m.positionIndex, false);
  }
  return true;
}

void GameScene::doubleTap(int column, bool fromTable) {
  std::vector<int> pile = session_->table().pile(model::column(column));
  if (pile.empty()) return;
  int index = pile.back();
  std::optional<int> slot = session_->doubleTap(column);
  if (!slot) return;
  CardView& c = card(index);
  eng::Group& foundation = *stashGroups_[*slot - 1];
  foundation.toFront();
  app_.sounds.soundDeal();
  foundation.insert(c.group());
  c.clearDimming();
  const auto& fpile = session_->table().pile(model::stashSlot(*slot));
  double k = static_cast<double>(fpile.size() - 1);
  rt_.tweens().cancelAll(c.group().get());
  rt_.tweens().to(c.group(),
                  {{eng::Prop::X, grid_.slots[*slot - 1].x},
                   {eng::Prop::Y, grid_.slots[*slot - 1].y + k},
                   {eng::Prop::XScale, grid_.scales.stashCard},
                   {eng::Prop::YScale, grid_.scales.stashCard}},
                  {.time = moveMs_, .easing = eng::Easing::InOutCubic});
  refreshScore();
  if (!fromTable) realignCards(false);
  scheduleSave();
}

void GameScene::bgDoubleTap() {
  if (movingTarget_ != 0 && handsFree_ == 0) return;
  std::vector<model::FoundationMove> moves = session_->bgDoubleTap();
  for (const auto& mv : moves) {
    CardView& c = card(mv.cardIndex);
    eng::Group& foundation = *stashGroups_[mv.slot - 1];
    foundation.toFront();
    app_.sounds.soundDeal();
    foundation.insert(c.group());
    c.clearDimming();
    const auto& fpile = session_->table().pile(model::stashSlot(mv.slot));
    auto it = std::find(fpile.begin(), fpile.end(), mv.cardIndex);
    double k = static_cast<double>(it - fpile.begin());
    rt_.tweens().cancelAll(c.group().get());
    rt_.tweens().to(c.group(),
                    {{eng::Prop::X, grid_.slots[mv.slot - 1].x},
                     {eng::Prop::Y, grid_.slots[mv.slot - 1].y + k},
                     {eng::Prop::XScale, grid_.scales.stashCard},
                     {eng::Prop::YScale, grid_.scales.stashCard}},
                    {.time = moveMs_, .easing = eng::Easing::InOutCubic});
  }
  if (!moves.empty()) {
    refreshScore();
    scheduleSave();
  }
  app_.timers().performWithDelay(kTableDoubleTapPass, [this](const eng::TimerEvent&) { realignCards(false); });
}

// ---------------------------------------------------------------- moves, warning, undo

void GameScene::moveAccepted() {
  app_.sounds.soundDeal();
  refreshScore();
  scheduleSave();
}

void GameScene::scheduleSave() {
  app_.timers().performWithDelay(kSaveDelay, [this](const eng::TimerEvent&) { session_->saveGame(false); });
}

void GameScene::warnAvailableMoves() {
  if (warnActive_ == 1) return;
  warnActive_ = 1;
  app_.timers().performWithDelay(kWarnRearm, [this](const eng::TimerEvent&) { warnActive_ = 0; });

  model::MoveCapacity cap = session_->capacity();
  int limit = model::moveLimitFor(cap);
  if (warnPanel_) {
    rt_.tweens().cancelAll(warnPanel_.get());
    warnPanel_->removeSelf();
  }
  warnPanel_ = rt_.newGroup(warnLayer_.get());
  warnPanel_->name = "warning panel";
  warnPanel_->y = 0;
  warnPanel_->alpha = 0;
  warnLayer_->toFront();
  double panelY = app_.H + 30;
  auto image = rt_.newImageRect(warnPanel_.get(), "images/notification.png", 698, 119);
  image->x = app_.W / 2;
  image->y = panelY;
  auto block = rt_.newGroup(warnPanel_.get());
  tamberlo::TextBreakerParams p;
  p.size = 22;
  p.font = app_.fontsBase.serifBold;
  p.color = {255, 255, 255, 1};
  p.shadow = tamberlo::Rgba255{0, 0, 0, 0.5};
  p.replacecolor = tamberlo::Rgba255{255, 182, 5, 1};
  p.width = 650;
  p.wordspacing = 8;
  p.lineheight = 30;
  p.align = "center";
  p.postfix = ".";
  std::string cardsWord = app_.text(limit == 1 ? "cards1_caps" : "cards_caps");
  app_.tamberlo->textBreaker(app_.text("moves_available"), *block, p,
                             {{"##1", cap.emptyColumns}, {"##2", cap.emptyCells},
                              {"##3", std::to_string(limit) + " " + cardsWord}});
  eng::Bounds b = block->childrenBox();
  block->x = app_.W / 2 - (b.xMin + b.xMax) / 2;
  block->y = panelY - (b.yMin + b.yMax) / 2;
  rt_.tweens().to(warnPanel_, {{eng::Prop::Y, -150}, {eng::Prop::Alpha, 1}}, {.time = 100});
  rt_.tweens().to(warnPanel_, {{eng::Prop::Y, -300}, {eng::Prop::Alpha, 0}}, {.time = 100, .delay = 5050});
}

void GameScene::undo() {
  app_.sounds.soundClick();
  if (movingTarget_ != 0 && handsFree_ == 0) return;
  std::optional<model::UndoStep> step = session_->undo();
  if (!step) return;
  eng::Group& back = pileGroup(step->from);
  for (int index : step->cards) {
    back.insert(card(index).group());
    app_.sounds.soundDeal();
  }
  refreshScore();
  realignCards(true);
  scheduleSave();  // a game left after an undo resumes as the player last saw it
}

void GameScene::refreshScore() {
  if (controls_) controls_->setScoreText(std::to_string(session_->score()));
}

void GameScene::tickClock() {
  if (session_->tick()) controls_->setClockText(session_->clockText());
}

// ---------------------------------------------------------------- leaving

void GameScene::killRuntimesGame() {
  if (stopped_) return;
  stopped_ = true;
  if (idleTimerTaken_) rt_.setIdleTimerDisabled(false);
  for (int id : {keyListener_, orientationListener_, frameListener_, touchListener_}) rt_.removeListener(id);
  app_.timers().cancel();
  if (controls_) controls_->closeAlerts();
}

void GameScene::leaveToMenu() {
  app_.currentScene = "menu";
  killRuntimesGame();
  if (victory_) victory_->clearParticles();
  session_->leave(model::LeaveBy::menu);
  app_.sounds.soundClick();
  rt_.scenes().gotoScene("menu");
}

void GameScene::restart(bool sameDeal) {
  killRuntimesGame();
  if (victory_) victory_->clearParticles();
  session_->leave(sameDeal ? model::LeaveBy::restart : model::LeaveBy::newGame);
  app_.sounds.soundClick();
  if (sameDeal) rt_.scenes().gotoScene("loader", {.params = {{"script", "game"}, {"isRestart", true}}});
  else rt_.scenes().gotoScene("loader");
}

bool GameScene::onKey(const eng::KeyEvent& e) {
  if (e.keyName != "back") return false;
  if (e.phase != "up") return e.phase == "down";
  rt_.removeListener(keyListener_);
  app_.sounds.soundClick();
  killRuntimesGame();
  session_->leave(model::LeaveBy::backKey);
  app_.timers().performWithDelay(100, [this](const eng::TimerEvent&) {
    rt_.scenes().gotoScene("menu", {.effect = eng::SceneEffect::Fade, .time = 400});
  });
  return true;
}

void GameScene::onOrientationChangeGame() {
  if (app_.currentScene != "game") return;
  app_.updateScreenGlobals();
  bool landscape = app_.W > app_.H;
  if (landscape == lastLandscape_) return;
  if (victory_) victory_->recentre();
  BackgroundFit fit = backgroundFit(app_.W, app_.H);
  background_->setSize(fit.width, fit.height);
  background_->x = app_.W / 2;
  background_->y = app_.H;
  background_->xScale = background_->yScale = fit.scale;
  calculateGrid();
  placeMarks();
  for (int index : session_->table().pile(model::deckPile()))
    card(index).group()->x = grid_.deckSpot.x, card(index).group()->y = grid_.deckSpot.y;
  realignCards(true);
  lastLandscape_ = landscape;
}

void GameScene::startVictory() {
  std::optional<model::VictoryResults> results = session_->gameOver(app_.loggedIntoGC ? gameService_ : nullptr);
  if (!results) return;
  app_.sounds.soundWin();
  // the victory's window swallows every touch from here on; no drag may be left half done
  movingTarget_ = 0;
  handsFree_ = 1;
  detachAllHandlers();
  fallingLayer_->toFront();
  controlsLayer_->toFront();
  windowLayer_->toFront();
  fireworksLayer_->toFront();
  std::array<std::vector<int>, 4> foundations;
  for (int slot = 1; slot <= 4; ++slot) foundations[slot - 1] = session_->table().pile(model::stashSlot(slot));
  victory_->initFireworks();
  victory_->start(foundations, lefthanded_);
}

// ---------------------------------------------------------------- the dump

nlohmann::json GameScene::dumpTable() const {
  auto cardJson = [this](int index) {
    const model::Card& m = session_->table().card(index);
    const CardView& v = *cards_[index];
    const auto& g = *v.group();
    eng::Bounds b = g.contentBounds();
    auto r3 = [](double x) { return std::round(x * 1000) / 1000; };
    return nlohmann::json{{"code", model::cardCode(m)},
                          {"cardIndex", index},
                          {"state", m.state == model::CardState::opened ? "opened" : "closed"},
                          {"x", r3(g.x)},
                          {"y", r3(g.y)},
                          {"bounds", {r3(b.xMin), r3(b.yMin), r3(b.xMax), r3(b.yMax)}},
                          {"xScale", r3(g.xScale)},
                          {"rotation", r3(g.rotation)},
                          {"pickable", v.canPick},
                          {"doubleTappable", v.canDoubleTap},
                          {"face", v.faceShown()},
                          {"tint", v.tintName()}};
  };
  auto pileJson = [&](const PileRef& ref) {
    nlohmann::json list = nlohmann::json::array();
    for (int index : session_->table().pile(ref)) list.push_back(cardJson(index));
    return list;
  };
  nlohmann::json stack = nlohmann::json::array(), stash = nlohmann::json::array();
  nlohmann::json columnMarks = nlohmann::json::array(), slotMarks = nlohmann::json::array();
  for (int i = 1; i <= 8; ++i) {
    stack.push_back(pileJson(model::column(i)));
    stash.push_back(pileJson(model::stashSlot(i)));
    const auto& cm = *columnMarks_[i - 1];
    const auto& sm = *slotMarks_[i - 1];
    columnMarks.push_back({{"x", cm.x}, {"y", cm.y}, {"scale", cm.xScale}, {"visible", cm.isVisible}});
    slotMarks.push_back({{"x", sm.x}, {"y", sm.y}, {"scale", sm.xScale}, {"visible", sm.isVisible}});
  }
  nlohmann::json j;
  j["stack"] = std::move(stack);
  j["stash"] = std::move(stash);
  j["deck"] = pileJson(model::deckPile());
  j["deckout"] = pileJson(model::deckoutPile());
  j["columnMarks"] = std::move(columnMarks);
  j["slotMarks"] = std::move(slotMarks);
  j["deckSpot"] = {{"x", grid_.deckSpot.x}, {"y", grid_.deckSpot.y}};
  j["scales"] = {{"card", grid_.scales.card}, {"mark", grid_.scales.mark}, {"stashCard", grid_.scales.stashCard}};
  j["layout"] = layoutName_;
  j["scores_value"] = session_->score();
  j["time_value"] = session_->time();
  j["clock_text"] = session_->clockText();
  j["undo_history"] = session_->undoHistory().steps().size();
  j["undoLimit"] = session_->undoHistory().undoLimit();
  j["movingTarget"] = movingTarget_ ? nlohmann::json(model::cardCode(session_->table().card(movingTarget_)))
                                    : nlohmann::json(nullptr);
  j["handsFree"] = handsFree_;
  j["warnActive"] = warnActive_;
  j["warnShown"] = warnPanel_ && !warnPanel_->isRemoved() && warnPanel_->alpha > 0;
  j["shadow"] = {{"shown", shadow_->isVisible}, {"x", shadow_->x}, {"y", shadow_->y},
                 {"xScale", shadow_->xScale}, {"yScale", shadow_->yScale}};
  j["fireworksActive"] = session_->fireworksActive() ? 1 : 0;
  j["columns"] = session_->options().columns;
  j["resumed"] = session_->isResumed();
  j["controls"] = controls_->dump();
  j["victory"] = victory_->dump();
  return j;
}

}  // namespace

std::unique_ptr<eng::Scene> makeGameScene(AppContext& app, PlatformGameService* gameService) {
  return std::make_unique<GameScene>(app, gameService);
}

}  // namespace plenwick
