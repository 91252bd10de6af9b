/*
 * Builds the sequence table once and finds its rows by name. `TableBuilder` goes through the
 * designs in a fixed order, works out the sheet and frame of a picture and appends a row;
 * `cardSequence` keeps the result, and `findCardSequence` indexes it by name on first use. The map
 * stores positions in the table, so the table must not change after it is built.
 */
#include "card_art/card_sequences.h"

#include <cstdio>
#include <map>

#include "card_art/card_sheets.h"

namespace plenwick::art {
namespace {

class TableBuilder {
 public:
  // `sheetFile` must name a sheet known to `sheetIndex`. The frame number is looked up before
  // `frame` is moved into the row, because the lookup still needs the text.
  void add(std::string name, const std::string& sheetFile, std::string frame) {
    const int sheet = *sheetIndex(sheetFile);
    const int start = frameIndex(imageSheets()[sheet], frame);
    rows_.push_back(CardSequence{std::move(name), sheet, std::move(frame), start});
  }

  // Faces of a design drawn as two sheets per suit ("adv" for two to five, suit sheets for six
  // to ace): the classic and the maya designs.
  void addSplitFaces(const std::string& prefix, const std::string& sheetSuffix) {
    for (int suit = 1; suit <= kSuitCount; ++suit)
      for (int rank = 1; rank <= 13; ++rank) {
        // Ranks start at 1 for the Two, while frames are asked for by rank + 1. Suit 2, rank 5 of
        // "maya" becomes "maya25", taken from that suit's "-maya" sheet with `cardFrameName(2,
        // 6)`.
        const std::string sheet = rank <= 4 ? "images/cards/adv" + sheetSuffix
                                            : "images/cards/" + std::string(suitWord(suit)) + sheetSuffix;
        add(faceSequenceName(prefix, suit, rank), sheet, cardFrameName(suit, rank + 1));
      }
  }

  // Faces of a design with one sheet of 13 per suit: "usa-chervi" and so on.
  void addSuitSheetFaces(const std::string& prefix) {
    for (int suit = 1; suit <= kSuitCount; ++suit)
      for (int rank = 1; rank <= 13; ++rank)
        add(faceSequenceName(prefix, suit, rank), "images/cards/" + prefix + "-" + std::string(suitWord(suit)),
            cardFrameName(suit, rank + 1));
  }

  void addStyleFaces() {
    for (int suit = 1; suit <= kSuitCount; ++suit)
      for (int rank = 1; rank <= 13; ++rank) {
        const std::string name = faceSequenceName("style", suit, rank);
        // Rank 10 is the jack; lower ranks borrow the classic sheets under a "style" name, so
        // callers need no special case.
        if (rank >= 10) {
          add(name, "images/cards/russian-style", cardFrameName(suit, rank + 1));
        } else {
          const std::string sheet = rank <= 4 ? "images/cards/adv" : "images/cards/" + std::string(suitWord(suit));
          add(name, sheet, cardFrameName(suit, rank + 1));
        }
      }
    add("style-back", "images/cards/russian-style", "back");
  }

  void addBacks() {
    // `n` runs on through the three loops, 12 + 3 + 52 = 67, and must end at `kBackDesignCount`:
    // "back13" is "usa-back-1", and cover 14 becomes "back29" on "covers2".
    int n = 0;
    for (int i = 1; i <= 12; ++i) add("back" + std::to_string(++n), "images/cards/back", "back" + std::to_string(i));
    for (int i = 1; i <= 3; ++i)
      add("back" + std::to_string(++n), "images/cards/usa-back", "usa-back-" + std::to_string(i));
    for (int cover = 1; cover <= 52; ++cover)
      add("back" + std::to_string(++n), "images/cards/covers" + std::to_string((cover - 1) / 13 + 1), twoDigits(cover));
  }

  void addRares() {
    // The bounds also form the sheet's name: 7 lies on "rare1-9" as frame "07", 10 on "rare10-18".
    const int ranges[][2] = {{1, 9}, {10, 18}, {19, 27}, {28, 36}, {37, 44}, {45, 52}};
    for (const auto& range : ranges)
      for (int n = range[0]; n <= range[1]; ++n)
        add("rare" + std::to_string(n),
            "images/cards/rare" + std::to_string(range[0]) + "-" + std::to_string(range[1]), twoDigits(n));
  }

  // Empties the builder, so it comes last.
  std::vector<CardSequence> take() { return std::move(rows_); }

 private:
  static std::string twoDigits(int n) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
  }

  std::vector<CardSequence> rows_;
};

std::vector<CardSequence> buildTable() {
  TableBuilder b;
  b.addSplitFaces("", "");
  b.addSplitFaces("maya", "-maya");
  b.addSuitSheetFaces("usa");
  b.addSuitSheetFaces("huge");
  b.addSuitSheetFaces("china");
  b.addStyleFaces();
  b.addBacks();
  b.addRares();
  return b.take();
}

}  // namespace

// No separator is needed, as the suit is one digit: "113" is suit 1, rank 13.
std::string faceSequenceName(std::string_view prefix, int suit, int rank) {
  return std::string(prefix) + std::to_string(suit) + std::to_string(rank);
}

const std::vector<CardSequence>& cardSequence() {
  static const std::vector<CardSequence> table = buildTable();
  return table;
}

const CardSequence* findCardSequence(std::string_view name) {
  // `std::less<>` lets `find` take the `string_view` without making a string. `emplace` would keep
  // the first row of a repeated name.
  static const std::map<std::string, int, std::less<>> byName = [] {
    std::map<std::string, int, std::less<>> m;
    const auto& table = cardSequence();
    for (std::size_t i = 0; i < table.size(); ++i) m.emplace(table[i].name, static_cast<int>(i));
    return m;
  }();
  auto it = byName.find(name);
  return it == byName.end() ? nullptr : &cardSequence()[it->second];
}

}  // namespace plenwick::art
