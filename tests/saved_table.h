#pragma once
// Saved-game records built from card codes, so a scenario can start from any table.
#include <array>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace plenwick::scenario {

// "113" -> 13 (the Ace of hearts), "410" -> 49 (the Jack of spades).
inline int indexOfCode(const std::string& code) {
  int lair = code[0] - '0';
  int nominal = std::stoi(code.substr(1));
  return (lair - 1) * 13 + nominal;
}

struct SavedTable {
  std::array<std::vector<std::string>, 8> stack, stash;  // codes, bottom to top
  int restColumn = 8;  // where the cards not named go (in index order)
  int time = 0, score = 0;

  // A foundation holding the suit's Ace up to the card of `lastNominal` (the Ace is 13, the King 12).
  static std::vector<std::string> foundationUpTo(int lair, int lastNominal) {
    std::vector<std::string> out = {std::to_string(lair) + "13"};
    for (int n = 1; n <= lastNominal && lastNominal != 13; ++n) out.push_back(std::to_string(lair) + std::to_string(n));
    return out;
  }

  std::string record() const {
    std::set<int> named;
    auto entries = [&](const std::vector<std::string>& codes) {
      nlohmann::json pile = nlohmann::json::array();
      for (std::size_t i = 0; i < codes.size(); ++i) {
        int index = indexOfCode(codes[i]);
        named.insert(index);
        pile.push_back({index, i + 1 == codes.size() ? "opened" : "closed"});
      }
      return pile;
    };
    nlohmann::json stackJson = nlohmann::json::array(), stashJson = nlohmann::json::array();
    for (int i = 0; i < 8; ++i) {
      stackJson.push_back(entries(stack[i]));
      stashJson.push_back(entries(stash[i]));
    }
    auto& rest = stackJson[restColumn - 1];
    for (auto& e : rest) e[1] = "closed";
    for (int index = 1; index <= 52; ++index)
      if (!named.count(index)) rest.push_back({index, "closed"});
    if (!rest.empty()) rest.back()[1] = "opened";
    return nlohmann::json{{"stack", stackJson}, {"stash", stashJson}, {"deck", nlohmann::json::array()},
                          {"deckout", nlohmann::json::array()}, {"time", time}, {"score", score}}
        .dump();
  }
};

}  // namespace plenwick::scenario
