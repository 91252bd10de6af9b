// The game scene's deal and its re-evaluation pass: the cards flown to their piles (or placed at
// once when a saved game resumes), then laid out again with the looks and handlers the model gives.
#include <vector>

#include "screens/game/game_scene_impl.h"

namespace plenwick::game_scene {

namespace {

using model::PileRef;
namespace t = tuning;

}  // namespace

void GameScene::startDeal() {
  app_.sounds.soundShuffle();
  // a winnable deal comes from the stock, or from the few built in: the deal waits for nothing
  if (const std::vector<int>* deck = winnable_->deal()) session_->replaceDeck(*deck);
  std::vector<model::DealtCard> dealt = session_->deal();
  if (session_->isResumed()) {
    // every card straight to its pile's base position, face up; they fan out later
    const model::Table& table = session_->table();
    for (int i = 1; i <= model::kColumnCount; ++i)
      table_->moveCards(table.pile(model::column(i)), model::column(i), {.toBase = true});
    for (int i = 1; i <= model::kStashSlotCount; ++i)
      table_->moveCards(table.pile(model::stashSlot(i)), model::stashSlot(i), {.toBase = true});
    for (const PileRef& pile : {model::deckPile(), model::deckoutPile()})
      table_->moveCards(table.pile(pile), pile, {.toBase = true});
  } else {
    // card k leaves the deck spot k × 10 ms after the deal began
    for (std::size_t k = 0; k < dealt.size(); ++k)
      table_->moveCards({dealt[k].cardIndex}, model::column(dealt[k].column),
                        {.ms = t::kDealFlight,
                         .easing = eng::Easing::Linear,
                         .delay = static_cast<double>(k + 1) * t::kDealStagger,
                         .toBase = true});
  }
  afterDeal();
}

void GameScene::afterDeal() {
  realignCards(false);
  tableChanged();
  after(t::kMarksBack, [this] { table_->setColumnMarksShown(session_->options().columns, true); });
  writes_->dealRecordDue();
  after(t::kFanOut, [this] {
    realignCards(true);
    writes_->writeDealRecord();
  });
}

void GameScene::realignCards(bool withMovement) {
  // once won, the cards belong to the victory's physics
  if (session_->fireworksActive()) return;
  table_->layOutColumns(withMovement, moveMs_);
  model::RealignResult result = session_->realignCards();
  for (int index : result.exposed) table_->card(index).showFace(true);
  if (result.pointsEarned) refreshScore();
  for (const auto& column : result.pickUp.columns)
    for (const auto& p : column) table_->card(p.cardIndex).setLook(p.look);
  attachColumnHandlers(result.pickUp);
  table_->layOutStash(withMovement);
  for (int index : result.pickUp.stashTops) table_->card(index).canPick = !drag_->dragging();
  if (result.won) startVictory();
}

void GameScene::attachColumnHandlers(const model::TablePickUp& pickUp) {
  // a handler goes to whatever card stands at that place of that column when the timer fires
  for (std::size_t col = 0; col < pickUp.columns.size(); ++col) {
    for (std::size_t place = 0; place < pickUp.columns[col].size(); ++place) {
      const model::CardPickUp& p = pickUp.columns[col][place];
      if (!p.canDoubleTap) table_->card(p.cardIndex).doubleTapArmed = false;
      if (!p.canDrag && !p.canDoubleTap) continue;
      const PileRef column = model::column(static_cast<int>(col) + 1);
      after(t::kHandlerDelay, [this, column, place, drag = p.canDrag, tap = p.canDoubleTap] {
        if (drag_->dragging()) return;  // a drag began meanwhile: every other card stays without handlers
        const std::vector<int>& pile = session_->table().pile(column);
        if (place >= pile.size()) return;
        CardView& c = table_->card(pile[place]);
        c.canPick = drag;
        c.canDoubleTap = tap;
      });
    }
  }
}

}  // namespace plenwick::game_scene
