/*
 * Breaks text into lines in stages. wrapText cuts it at newlines and gives each paragraph to one
 * Wrapper, which turns it into pieces, places them on lines and then joins each line into runs of
 * one face. Faces and widths come from the TextMeasure callbacks alone. lines_ and lineW_ belong
 * together: lineW_ is the width used so far on the last line, so whatever adds to one must update
 * the other.
 */
#include "engine/core/text_wrap.h"

#include <algorithm>

namespace eng {

namespace {

struct Glyph {
  char32_t cp;
  std::size_t begin, end;  // byte range in the source text
};

std::vector<Glyph> decode(const std::string& s) {
  std::vector<Glyph> out;
  std::size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the length: 0xE4 >> 4 is 14, so three bytes. A byte that fits
    // no pattern is taken as one glyph by itself.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    // A sequence cut off by the end of the text falls back to one byte, which keeps the reads
    // below inside the string.
    if (i + len > s.size()) len = 1;
    // The mask keeps the lead byte's payload bits: for len 3 it is 0x0F, so 0xE4 contributes 4.
    char32_t cp = len == 1 ? c : c & (0x7F >> len);
    for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back({cp, i, i + len});
    i += len;
  }
  return out;
}

// Characters between which a line may break with no space: CJK ideographs, kana, hangul, fullwidth forms.
bool breaksAnywhere(char32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
         (cp >= 0xFF00 && cp <= 0xFFEF);
}

// A piece is a word, a lone CJK character or a space, with the face of every glyph.
struct Piece {
  std::vector<std::pair<std::string, std::string>> spans;  // (face, utf8) in order
  double width = 0;
  bool space = false;
};
using PieceLine = std::vector<Piece>;

class Wrapper {
 public:
  Wrapper(double wrapWidth, const TextMeasure& measure) : wrap_(wrapWidth), measure_(measure) {}

  void paragraph(const std::string& para, std::vector<TextLine>& out) {
    // The same Wrapper serves every paragraph, so its state starts over here. Beginning with one
    // empty line makes an empty paragraph come out as a blank line.
    lines_.assign(1, {});
    lineW_ = 0;
    for (auto& p : pieces(para)) place(std::move(p));
    for (const auto& l : lines_) out.push_back(textLine(l));
  }

 private:
  double spanWidth(const std::string& face, const std::string& utf8) const {
    return utf8.empty() ? 0 : measure_.width(face, utf8);
  }

  std::vector<Piece> pieces(const std::string& para) const {
    std::vector<Piece> out;
    Piece cur;
    // Closes the current piece and measures it span by span. It does nothing when no glyph is
    // waiting, so calling it twice in a row adds no empty piece.
    auto flush = [&] {
      if (cur.spans.empty()) return;
      for (auto& [face, s] : cur.spans) cur.width += spanWidth(face, s);
      out.push_back(std::move(cur));
      cur = Piece{};
    };
    auto addGlyph = [&](const Glyph& g) {
      std::string face = measure_.faceFor(g.cp);
      std::string bytes = para.substr(g.begin, g.end - g.begin);
      if (!cur.spans.empty() && cur.spans.back().first == face) cur.spans.back().second += bytes;
      else cur.spans.emplace_back(face, bytes);
    };
    for (const auto& g : decode(para)) {
      bool space = g.cp == ' ' || g.cp == '\t';
      if (space || breaksAnywhere(g.cp)) {
        // Ends the word before this glyph; the second flush below then makes the glyph a piece of
        // its own, which is what allows a break on either side.
        flush();
        cur.space = space;
        addGlyph(g);
        flush();
      } else {
        addGlyph(g);
      }
    }
    flush();
    return out;
  }

  // Greedy filling; a word wider than the line is split glyph by glyph.
  void place(Piece p) {
    bool wraps = wrap_ > 0;
    // With a wrap width of 100 and 80 used, a word of 30 would reach 110 and moves to the next
    // line. On an empty line it stays, since a new line would give it no more room.
    if (wraps && !p.space && lineW_ + p.width > wrap_ && !lines_.back().empty()) newLine();
    if (wraps && p.space && lines_.back().empty() && lines_.size() > 1) return;  // no leading space
    // A word this wide has already been moved off a line in use by the check above, so splitting
    // starts on an empty line.
    if (wraps && !p.space && p.width > wrap_) {
      splitAcrossLines(p);
      return;
    }
    // A space is added even when it passes the wrap width: it hangs at the end of the line, and
    // textLine leaves it out of the line's width.
    lineW_ += p.width;
    lines_.back().push_back(std::move(p));
  }

  void splitAcrossLines(const Piece& p) {
    for (const auto& [face, s] : p.spans)
      for (const auto& g : decode(s)) {
        Piece one;
        one.spans.emplace_back(face, s.substr(g.begin, g.end - g.begin));
        one.width = spanWidth(face, one.spans[0].second);
        // A single glyph wider than the line still goes on an empty one, so each glyph is placed
        // and no blank lines pile up.
        if (lineW_ + one.width > wrap_ && !lines_.back().empty()) newLine();
        lineW_ += one.width;
        lines_.back().push_back(std::move(one));
      }
  }

  void newLine() {
    lines_.emplace_back();
    lineW_ = 0;
  }

  // Runs of one face each, measured whole so that kerning inside a run counts.
  TextLine textLine(const PieceLine& l) const {
    TextLine line;
    double x = 0, trailing = 0, w = 0;
    for (const auto& p : l) {
      for (const auto& [face, s] : p.spans) {
        // Neighbouring pieces with the same face grow one run, which is measured again as a whole
        // after each addition.
        if (!line.runs.empty() && line.runs.back().faceName == face) line.runs.back().utf8 += s;
        else line.runs.push_back({face, s, x, 0});
        x = line.runs.back().x + spanWidth(face, line.runs.back().utf8);
        line.runs.back().width = x - line.runs.back().x;
      }
      w += p.width;
      // Adds up the spaces since the last word; a word resets it. Pieces of 30, space 5, 40, space
      // 5, space 5 give w 85, trailing 10 and a line width of 75.
      trailing = p.space ? trailing + p.width : 0;
    }
    line.width = w - trailing;
    return line;
  }

  double wrap_;
  // Held by reference, so the measure must outlive the Wrapper; in wrapText both last for the
  // whole call.
  const TextMeasure& measure_;
  std::vector<PieceLine> lines_;
  double lineW_ = 0;
};

}  // namespace

std::vector<TextLine> wrapText(const std::string& text, double wrapWidth, const TextMeasure& measure) {
  std::vector<TextLine> out;
  Wrapper wrapper(wrapWidth, measure);
  std::size_t start = 0;
  // Runs once more after the last newline, so "a\n" yields two lines, the second empty, and an
  // empty text yields one.
  while (true) {
    std::size_t nl = text.find('\n', start);
    wrapper.paragraph(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start), out);
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return out;
}

}  // namespace eng
