// The dump members of the game screen's parts, kept apart so that the parts' own files need no JSON.
#include "game/controls.h"
#include "game/drag_controller.h"
#include "game/game_assist.h"
#include "game/game_solver.h"
#include "game/hint_view.h"
#include "game/notifications_window.h"
#include "game/table_view.h"
#include "game/victory.h"

#include <string>

#include <nlohmann/json.hpp>

#include "game/model/card.h"
#include "game/model/pile.h"
#include "modules/tamberlo/object_extras.h"

namespace plenwick {

namespace {

std::string pileName(const model::PileRef& p) {
  return std::string(model::positionText(p.kind)) + " " + std::to_string(p.index);
}

nlohmann::json spotJson(const eng::DisplayObject& o) {
  return {{"x", o.x}, {"y", o.y}, {"scale", o.xScale}, {"visible", o.isVisible}};
}

}  // namespace

nlohmann::json Victory::dump() const {
  int left = 0;
  for (const auto& pile : foundations_) left += static_cast<int>(pile.size());
  return {{"started", started_},
          {"particles", particles_.particleCount()},
          {"bodies", physics_.bodyCount()},
          {"cardsDropped", cardsDropped_},
          {"cardsLeft", left},
          {"flown", flown_},
          {"rockets", rockets_},
          {"explosions", explosions_},
          {"nextExplosion", nextExplosion_ + 1},
          {"windowShown", window_ != nullptr && !window_->isRemoved()},
          {"windowAlpha", window_ ? window_->alpha : 0.0}};
}

nlohmann::json Popups::dump() const {
  auto w = window();
  if (!w) return {{"open", false}};
  auto dark = dark_.lock();
  return {{"open", true}, {"alpha", w->alpha}, {"swallowsTouches", dark && !dark->isRemoved()}};
}

nlohmann::json DragController::dumpShadow() const {
  return {{"shown", shadow_->isVisible}, {"x", shadow_->x}, {"y", shadow_->y},
          {"xScale", shadow_->xScale}, {"yScale", shadow_->yScale}};
}

nlohmann::json TableView::dumpMarks() const {
  nlohmann::json columnMarks = nlohmann::json::array(), slotMarks = nlohmann::json::array();
  auto mark = [](const eng::DisplayObject& m) {
    return nlohmann::json{{"x", m.x}, {"y", m.y}, {"scale", m.xScale}, {"visible", m.isVisible}};
  };
  for (const auto& m : columnMarks_) columnMarks.push_back(mark(*m));
  for (const auto& m : slotMarks_) slotMarks.push_back(mark(*m));
  return {{"columnMarks", std::move(columnMarks)},
          {"slotMarks", std::move(slotMarks)},
          {"deckSpot", {{"x", grid_.deckSpot.x}, {"y", grid_.deckSpot.y}}},
          {"scales", {{"card", grid_.scales.card}, {"mark", grid_.scales.mark}, {"stashCard", grid_.scales.stashCard}}}};
}

nlohmann::json GameAssist::dump() const {
  nlohmann::json j = solver_.dump();
  j["hint"] = hint_.dump();
  j["hintWanted"] = hintWanted_;
  j["demo"] = demoRunning_ || demoWanted_;
  return j;
}

nlohmann::json GameSolver::dump() const {
  nlohmann::json j;
  j["checking"] = checking();
  j["verdict"] = verdict_ ? nlohmann::json(solver::verdictText(*verdict_)) : nlohmann::json();
  j["solutionLength"] = solution_.size();
  j["stepsBackToWinnable"] = stepsBackToWinnable();
  return j;
}

nlohmann::json HintView::dump() const {
  nlohmann::json j;
  j["shown"] = shown();
  j["card"] = move_ ? nlohmann::json(model::cardCode(model_.card(move_->cardIndex))) : nlohmann::json();
  j["to"] = move_ ? nlohmann::json(pileName(move_->to)) : nlohmann::json();
  j["message"] = message_;
  return j;
}

nlohmann::json GameControls::dump() const {
  nlohmann::json j = nlohmann::json::object();
  nlohmann::json buttons = nlohmann::json::array();
  for (const auto& b : buttons_) {
    if (!b) continue;
    buttons.push_back({{"name", b->name},
                       {"x", b->x},
                       {"y", b->y},
                       {"scale", b->xScale},
                       {"locked", tamberlo::lockFlag(*b).value_or(false)}});
  }
  j["buttons"] = buttons;
  if (lostMark_) j["lostMark"] = spotJson(*lostMark_);
  if (clockIcon_) j["clockIcon"] = spotJson(*clockIcon_);
  if (scoreIcon_) j["scoreIcon"] = spotJson(*scoreIcon_);
  if (clockLabel_) {
    j["clock"] = spotJson(*clockLabel_);
    j["clock"]["text"] = clockLabel_->text();
  }
  if (scoreLabel_) {
    j["score"] = spotJson(*scoreLabel_);
    j["score"]["text"] = scoreLabel_->text();
  }
  return j;
}

}  // namespace plenwick
