/*
 * Turns a string into positioned word objects. textBreaker splits it at spaces, swaps in
 * replacement values and moves a cursor along the row, going down a line when a word would cross
 * the width. Rows are first laid out flush left; for the other alignments a second pass finds each
 * row by its shared y and shifts its words and their shadows together.
 */
#include "modules/tamberlo/text_breaker.h"

#include <cstdio>

#include "modules/tamberlo/display_factory.h"
#include "modules/tamberlo/display_helpers.h"
#include "modules/tamberlo/object_extras.h"

namespace plenwick::tamberlo {

namespace {

constexpr std::string_view kForcedBreak = "#N#";
constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

void fill(eng::Text& word, const Rgba255& c) {
  // Only the colour channels are scaled, so 255 becomes 1.0; alpha already runs from 0 to 1.
  word.fill = {static_cast<float>(c.r / 255.0), static_cast<float>(c.g / 255.0), static_cast<float>(c.b / 255.0),
               static_cast<float>(c.a)};
}

void shiftRow(const std::vector<std::shared_ptr<eng::Text>>& words, std::size_t begin, std::size_t end,
              const TextBreakerParams& params) {
  double length = 0;
  for (std::size_t i = begin; i < end; ++i) length += words[i]->width() + params.wordspacing;
  // the spacing after the row's last word counts, so rows sit slightly left of true
  double shift = params.width - length;
  // With a width of 300 and two 100-wide words spaced by 10, length is 220 and the shift 80, or 40
  // when centred.
  if (params.align == eng::TextAlign::Center) shift /= 2;
  for (std::size_t i = begin; i < end; ++i) {
    words[i]->x += shift;
    if (auto shadow = shadowOf(*words[i])) shadow->x += shift;
  }
}

void align(const std::vector<std::shared_ptr<eng::Text>>& words, const TextBreakerParams& params) {
  std::size_t begin = 0;
  // The loop runs one step past the last index so that the final row is shifted too; an empty list
  // never enters it.
  for (std::size_t i = 1; i <= words.size(); ++i) {
    if (i < words.size() && words[i]->y == words[begin]->y) continue;
    shiftRow(words, begin, i, params);
    begin = i;
  }
}

}  // namespace

ReplaceValue::ReplaceValue(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.14g", v);
  text = buf;
}

std::vector<std::string> splitText(std::string_view inputstr, std::optional<std::string_view> sep) {
  std::string_view separators = sep ? *sep : kWhiteSpace;
  std::vector<std::string> pieces;
  std::string piece;
  for (char c : inputstr) {
    if (separators.find(c) != std::string_view::npos) {
      if (!piece.empty()) pieces.push_back(std::move(piece));
      // A moved-from string has an unspecified value, so it is cleared before it is filled again.
      piece.clear();
    } else {
      piece += c;
    }
  }
  if (!piece.empty()) pieces.push_back(std::move(piece));
  return pieces;
}

std::vector<std::shared_ptr<eng::Text>> textBreaker(Display& display, std::string_view text, eng::Group& group,
                                                    const TextBreakerParams& params, const Replaces& replaces) {
  std::vector<std::shared_ptr<eng::Text>> words;
  double x = 0, y = 0;
  eng::TextStyle style;
  style.font = params.font;
  style.size = params.size;
  for (const std::string& piece : splitText(text, " ")) {
    if (piece == kForcedBreak) {
      x = 0;
      y += params.lineheight;
      continue;
    }
    auto replaced = replaces.find(piece);
    const bool inserted = replaced != replaces.end();
    auto word = display.newText(&group, inserted ? replaced->second.text : piece, 0, 0, style);
    fill(*word, inserted && params.replacecolor ? *params.replacecolor : params.color);
    word->anchorX = 0;
    word->anchorY = 0;
    // also for a line's first word: a word wider than the block starts one line down
    if (x + word->width() > params.width) {
      x = 0;
      y += params.lineheight;
    }
    word->x = x;
    word->y = y;
    // With a width of 200 and a spacing of 10, a 120-wide word leaves x at 130; a 70-wide word
    // then still fits, a 71-wide one wraps.
    x += word->width() + params.wordspacing;
    if (params.shadow) {
      const Rgba255& c = inserted && params.replaceshadow ? *params.replaceshadow : *params.shadow;
      addShadow(*word, params.shadowShiftX, params.shadowShiftY, params.font, c.r, c.g, c.b, c.a);
    }
    words.push_back(std::move(word));
  }
  // A row's length is known only once its words are placed, so alignment comes last.
  if (params.align != eng::TextAlign::Left) align(words, params);
  return words;
}

}  // namespace plenwick::tamberlo
