#pragma once
// Line breaking, the same for every backend: a text broken into lines at a width over two
// callbacks of the backend, which face draws a character and how wide a run of one face is.
#include <functional>
#include <string>
#include <vector>

namespace eng {

struct TextRun {
  std::string faceName;
  std::string utf8;
  double x = 0, width = 0;  // in the measure's units
};

struct TextLine {
  std::vector<TextRun> runs;
  double width = 0;  // without trailing spaces
};

struct TextMeasure {
  std::function<std::string(char32_t codepoint)> faceFor;
  std::function<double(const std::string& face, const std::string& utf8)> width;
};

// The lines of `text`: each "\n" starts a paragraph; words (and lone CJK characters, which may
// break anywhere) fill a line greedily up to `wrapWidth` (0: no wrapping), a word wider than a
// line is split between characters, and a wrapped line drops its leading space.
std::vector<TextLine> wrapText(const std::string& text, double wrapWidth, const TextMeasure& measure);

}  // namespace eng
