#pragma once
// Rich text: a sentence laid out word by word in a group, wrapped at a width, with forced
// line breaks ("#N#"), inserted values in a highlight colour, drop shadows and alignment.
#include <concepts>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/display.h"

namespace plenwick::tamberlo {

class Display;

// Red, green and blue from 0 to 255 and an alpha from 0 to 1 (opaque when left out).
struct Rgba255 {
  double r = 0, g = 0, b = 0, a = 1;
};

struct TextBreakerParams {
  double size = 20;
  std::string font;
  Rgba255 color;
  std::optional<Rgba255> replacecolor;   // inserted words; `color` when absent
  std::optional<Rgba255> shadow;         // switches shadows on for every word
  std::optional<Rgba255> replaceshadow;  // shadow of inserted words; `shadow` when absent
  double shadowShiftX = 0;
  double shadowShiftY = 1;
  double width = 0;        // wrapping width and the width lines are aligned in
  double wordspacing = 0;  // gap after every word
  double lineheight = 0;
  eng::TextAlign align = eng::TextAlign::Right;  // rows are aligned right unless told otherwise
};

// A value drawn in place of a word: a number or a text, always drawn as one word.
// Fractions are written with up to 14 significant digits and no trailing zeros ("2.5", "3").
struct ReplaceValue {
  ReplaceValue(std::string v) : text(std::move(v)) {}
  ReplaceValue(const char* v) : text(v) {}
  template <std::integral T>
  ReplaceValue(T v) : text(std::to_string(v)) {}
  ReplaceValue(double v);
  std::string text;
};
using Replaces = std::map<std::string, ReplaceValue>;

// The maximal runs of characters of `inputstr` that are not in `sep`; without `sep`, any
// white-space character separates. Empty pieces are never returned.
std::vector<std::string> splitText(std::string_view inputstr, std::optional<std::string_view> sep = std::nullopt);

// Lays `text` out in `group` (whose origin becomes the block's top-left corner) and returns
// the word objects in text order. Words are separated by spaces only. A word that is exactly
// a key of `replaces` is drawn as its value in the replace colours.
std::vector<std::shared_ptr<eng::Text>> textBreaker(Display& display, std::string_view text, eng::Group& group,
                                                    const TextBreakerParams& params, const Replaces& replaces = {});

}  // namespace plenwick::tamberlo
