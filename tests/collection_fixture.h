#pragma once
// The collections overview driven through the headless binary: reached by winning a game and
// pressing "Continue" (which awards a card), or left for the menu; the `collection` dump read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "storage/game_database.h"
#include "tests/game_screen_fixture.h"

namespace plenwick::scenario {

// The decks that a won game can feed, by base type: style, maya, china, rare.
inline const std::vector<std::int64_t> kCollectibleTypes = {3, 1, 6, 2};

// The 52 card numbers of a deck: 1..52 for the rare deck, suit and rank digits otherwise.
inline std::vector<std::int64_t> deckNumbers(std::int64_t type) {
  std::vector<std::int64_t> out;
  for (int i = 1; i <= 52; ++i)
    out.push_back(type == 2 ? i : std::stoll(std::to_string((i - 1) / 13 + 1) + std::to_string((i - 1) % 13 + 1)));
  return out;
}

class CollectionScreen : public GameScreen {
 protected:
  // Rows put into data.db before the game starts.
  void addRows(std::int64_t type, const std::vector<std::int64_t>& cards, const std::string& hash = "sync") {
    GameDatabase db(dirs->documents());
    for (std::int64_t c : cards) db.addCard(c, type, hash, kNoon - 3600);
  }
  std::vector<CollectionKey> rows() { return GameDatabase(dirs->documents()).allCards(); }

  // Wins a game one card short and presses "Continue": the overview opens with an award.
  void enterByVictory(const std::vector<std::string>& options = {"--size", "768x1024"}) {
    resume(oneCardShort(), options);
    doubleTapCard("112");
    for (int i = 0; i < 600 && !(table()["victory"]["windowShown"] == true && table()["victory"]["windowAlpha"] == 1.0);
         ++i)
      game->wait(50);
    const nlohmann::json shown = game->dump();
    const auto* button = findNamed(shown["tree"], "continue");
    if (!button) throw std::runtime_error("no continue button");
    const auto& b = (*button)["bounds"];
    tapAt((b[0].get<double>() + b[2].get<double>()) / 2, (b[1].get<double>() + b[3].get<double>()) / 2);
    game->wait(400);  // the press feedback
    if (game->dump()["scene"] != "collections") throw std::runtime_error("the overview did not open");
  }
  nlohmann::json overview() { return game->dump()["collection"]; }
  // Lets frames pass until no tween runs and no timer of the overview is pending.
  nlohmann::json waitOverview() {
    for (int i = 0; i < 600; ++i) {
      game->wait(1000.0 / 60);
      auto o = overview();
      if (o.is_object() && o.value("animationsIdle", false)) return o;
    }
    throw std::runtime_error("the overview's animations never came to rest");
  }
  void tapAt(double x, double y) { game->send("tap " + std::to_string(x) + " " + std::to_string(y)); }
  // Presses an object of the dump by its place, then lets the feedback and what follows settle.
  nlohmann::json press(const nlohmann::json& spot) {
    tapAt(spot["x"].get<double>(), spot["y"].get<double>());
    game->wait(350);
    return waitOverview();
  }
  nlohmann::json openBlock(int position) {
    const nlohmann::json o = overview();
    for (const auto& b : o["blocks"])
      if (b["position"] == position && b["alpha"] == 1.0) return press(b);
    throw std::runtime_error("no block " + std::to_string(position) + " on the page: ");
  }
  nlohmann::json card(const nlohmann::json& o, std::int64_t code) {
    for (const auto& c : o["cards"])
      if (c["code"] == code) return c;
    throw std::runtime_error("no card " + std::to_string(code));
  }
};

}  // namespace plenwick::scenario
