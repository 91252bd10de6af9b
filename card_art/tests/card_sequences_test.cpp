/*
 * Checks the sequence table against the image sheets in both directions: each row must point to an
 * existing frame, and each card frame must be reached by some row. Sequence names count ranks from
 * 1 to 13 while frame names use art ranks 2 to 14, so the expected frame is one rank higher
 * throughout. Sample cases pin the places where a design or a run of backs moves from one sheet to
 * the next.
 */
#include "card_art/card_sequences.h"

#include <gtest/gtest.h>

#include <set>

#include "card_art/card_sheets.h"

namespace plenwick::art {
namespace {

// Throws because the fatal ASSERT macros work only in functions returning void; GoogleTest reports
// the exception as a failure of the running test.
const CardSequence& seq(const std::string& name) {
  const CardSequence* s = findCardSequence(name);
  if (!s) throw std::runtime_error("no sequence " + name);
  return *s;
}

// Indexes without a bounds check; the first test below verifies the sheet position of every row.
std::string sheetOf(const CardSequence& s) { return imageSheets()[s.sheet].file; }

TEST(ArtCardSequence, EveryRowIsOneStillFrameThatExists) {
  std::set<std::string> names;
  for (const auto& s : cardSequence()) {
    EXPECT_TRUE(names.insert(s.name).second) << "duplicate " << s.name;
    // Fatal, since the position is used as an index a few lines down.
    ASSERT_GE(s.sheet, 0);
    ASSERT_LT(s.sheet, static_cast<int>(imageSheets().size()));
    EXPECT_EQ(s.start, frameIndex(imageSheets()[s.sheet], s.frame)) << s.name;
    // Needed beside the comparison above, which would also pass if the frame were missing and both
    // sides were 0.
    EXPECT_GT(s.start, 0) << s.name;
    EXPECT_EQ(s.count, 1);
    EXPECT_EQ(s.time, 220);
    EXPECT_EQ(s.loopCount, 0);
  }
}

TEST(ArtCardSequence, EveryClassicCodeShowsItsSuitAndArtRank) {
  for (int suit = 1; suit <= 4; ++suit)
    for (int rank = 1; rank <= 13; ++rank) {
      // The suit is a single digit, so the rest is the rank: "113" is suit 1, rank 13, and "11" is
      // suit 1, rank 1.
      const std::string code = std::to_string(suit) + std::to_string(rank);
      const CardSequence& s = seq(code);
      EXPECT_EQ(s.frame, std::to_string(suit) + "-" + std::to_string(rank + 1)) << code;
      // Ranks 1 to 4 are art ranks 2 to 5, which live on the shared sheet; rank 5 is art rank 6,
      // the first on the suit's own sheet.
      const std::string expectedSheet =
          rank <= 4 ? "images/cards/adv" : "images/cards/" + std::string(suitWord(suit));
      EXPECT_EQ(sheetOf(s), expectedSheet) << code;
    }
}

struct SequenceCase {
  const char* name;
  const char* sheet;
  const char* frame;
};
void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.name; }


class ArtNamedSequences : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(ArtNamedSequences, ResolveToSheetAndFrame) {
  const auto& c = GetParam();
  const CardSequence& s = seq(c.name);
  EXPECT_EQ(sheetOf(s), c.sheet);
  EXPECT_EQ(s.frame, c.frame);
}

// The "style" design has pictures of its own only from rank 10, so "style19" and "style31" resolve
// to classic sheets. Backs 1 to 12, 13 to 15 and 16 to 67 come from different sheets; in the last
// run the frame is the number less 15, so "back29" shows "14" on the second covers sheet.
INSTANTIATE_TEST_SUITE_P(
    All, ArtNamedSequences,
    ::testing::Values(SequenceCase{"14", "images/cards/adv", "1-5"},
                      SequenceCase{"113", "images/cards/chervi", "1-14"},
                      SequenceCase{"15", "images/cards/chervi", "1-6"},
                      SequenceCase{"19", "images/cards/chervi", "1-10"},
                      SequenceCase{"21", "images/cards/adv", "2-2"},
                      SequenceCase{"313", "images/cards/kresti", "3-14"},
                      SequenceCase{"45", "images/cards/piki", "4-6"},
                      SequenceCase{"maya14", "images/cards/adv-maya", "1-5"},
                      SequenceCase{"maya212", "images/cards/bubi-maya", "2-13"},
                      SequenceCase{"usa11", "images/cards/usa-chervi", "1-2"},
                      SequenceCase{"usa413", "images/cards/usa-piki", "4-14"},
                      SequenceCase{"huge37", "images/cards/huge-kresti", "3-8"},
                      SequenceCase{"china210", "images/cards/china-bubi", "2-11"},
                      SequenceCase{"style110", "images/cards/russian-style", "1-11"},
                      SequenceCase{"style413", "images/cards/russian-style", "4-14"},
                      SequenceCase{"style19", "images/cards/chervi", "1-10"},
                      SequenceCase{"style31", "images/cards/adv", "3-2"},
                      SequenceCase{"style-back", "images/cards/russian-style", "back"},
                      SequenceCase{"back1", "images/cards/back", "back1"},
                      SequenceCase{"back12", "images/cards/back", "back12"},
                      SequenceCase{"back13", "images/cards/usa-back", "usa-back-1"},
                      SequenceCase{"back15", "images/cards/usa-back", "usa-back-3"},
                      SequenceCase{"back16", "images/cards/covers1", "01"},
                      SequenceCase{"back28", "images/cards/covers1", "13"},
                      SequenceCase{"back29", "images/cards/covers2", "14"},
                      SequenceCase{"back67", "images/cards/covers4", "52"},
                      SequenceCase{"rare1", "images/cards/rare1-9", "01"},
                      SequenceCase{"rare10", "images/cards/rare10-18", "10"},
                      SequenceCase{"rare44", "images/cards/rare37-44", "44"},
                      SequenceCase{"rare52", "images/cards/rare45-52", "52"}));

TEST(ArtCardSequence, EveryDesignHasAllFiftyTwoFaces) {
  for (const char* prefix : {"", "maya", "usa", "huge", "china", "style"})
    for (int suit = 1; suit <= 4; ++suit)
      for (int rank = 1; rank <= 13; ++rank) {
        // Going through faceSequenceName also checks that the names it builds are the ones the
        // table uses.
        const std::string name = faceSequenceName(prefix, suit, rank);
        const CardSequence* s = findCardSequence(name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_EQ(s->frame, std::to_string(suit) + "-" + std::to_string(rank + 1)) << name;
      }
}

TEST(ArtCardSequence, BacksAndRaresAreCompleteAndNothingBeyond) {
  for (int i = 1; i <= 67; ++i) EXPECT_NE(findCardSequence("back" + std::to_string(i)), nullptr) << i;
  for (int i = 1; i <= 52; ++i) EXPECT_NE(findCardSequence("rare" + std::to_string(i)), nullptr) << i;
  // Names just outside each range: "10" and "usa10" would be rank 0, "114" rank 14, and "style" is
  // a prefix with no card.
  for (const char* missing : {"back0", "back68", "rare0", "rare53", "10", "114", "usa10", "style"})
    EXPECT_EQ(findCardSequence(missing), nullptr) << missing;
}

TEST(ArtCardSequence, EveryCardFrameOfEverySheetIsShownBySomeSequence) {
  std::set<std::pair<int, std::string>> used;
  // The sheet is part of the key because frame names repeat between sheets; "1-6" alone would not
  // tell the classic picture from the "maya" one.
  for (const auto& s : cardSequence()) used.insert({s.sheet, s.frame});
  for (std::size_t i = 0; i < imageSheets().size(); ++i) {
    // This sheet holds buttons, not cards, so no card sequence has to show its frames.
    if (static_cast<int>(i) == menuButtonSheet()) continue;
    for (const auto& frame : imageSheets()[i].frames)
      EXPECT_TRUE(used.count({static_cast<int>(i), frame})) << imageSheets()[i].file << " " << frame;
  }
}

}  // namespace
}  // namespace plenwick::art
