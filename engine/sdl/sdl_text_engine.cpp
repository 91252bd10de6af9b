#include "engine/sdl/sdl_text_engine.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

struct Glyph {
  Uint32 cp;
  std::size_t begin, end;  // byte range in the source text
};

std::vector<Glyph> decode(const std::string& s) {
  std::vector<Glyph> out;
  std::size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    if (i + len > s.size()) len = 1;
    Uint32 cp = len == 1 ? c : c & (0x7F >> len);
    for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back({cp, i, i + len});
    i += len;
  }
  return out;
}

// Characters between which a line may break with no space: CJK ideographs, kana, hangul, fullwidth forms.
bool breaksAnywhere(Uint32 cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
         (cp >= 0xFF00 && cp <= 0xFFEF);
}

}  // namespace

SdlTextEngine::SdlTextEngine(std::string assetRoot, FontTable table)
    : assetRoot_(std::move(assetRoot)), table_(std::move(table)) {
  if (!TTF_WasInit()) TTF_Init();
}

SdlTextEngine::~SdlTextEngine() {
  for (auto& [_, f] : fonts_)
    if (f) TTF_CloseFont(f);
}

std::string SdlTextEngine::faceFor(const std::string& requested) const {
  return table_.faces.count(requested) ? requested : table_.defaultFace;
}

TTF_Font* SdlTextEngine::font(const std::string& faceName, int pixelSize) const {
  auto key = std::make_pair(faceName, pixelSize);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = nullptr;
  auto face = table_.faces.find(faceName);
  if (face != table_.faces.end()) {
    std::string path = assetRoot_ + "/" + face->second.file;
    f = TTF_OpenFontIndex(path.c_str(), pixelSize, face->second.index);
  }
  fonts_[key] = f;
  return f;
}

std::string SdlTextEngine::faceForGlyph(const std::string& primary, Uint32 cp, int pixelSize) const {
  auto has = [&](const std::string& name) {
    TTF_Font* f = font(name, pixelSize);
    return f && TTF_GlyphIsProvided32(f, cp);
  };
  if (cp < 0x20 || has(primary)) return primary;
  for (const auto& name : table_.fallbacks)
    if (has(name)) return name;
  const std::string& cjk = cjkFace();
  if (!cjk.empty() && has(cjk)) return cjk;
  return primary;
}

const std::string& SdlTextEngine::cjkFace() const {
  auto cjk = table_.cjkByLanguage.find(language_);
  return cjk != table_.cjkByLanguage.end() ? cjk->second : table_.cjkDefault;
}

TextLayout SdlTextEngine::layout(const std::string& text, const TextStyle& style, int pixelSize,
                                 double wrapPixels) const {
  TextLayout out;
  std::string primary = faceFor(style.font);
  TTF_Font* base = font(primary, pixelSize);
  if (!base) return out;
  out.lineHeight = TTF_FontLineSkip(base);
  out.ascent = TTF_FontAscent(base);

  auto measureSpan = [&](const std::string& face, const std::string& utf8) -> double {
    int w = 0, h = 0;
    TTF_Font* f = font(face, pixelSize);
    if (f && !utf8.empty()) TTF_SizeUTF8(f, utf8.c_str(), &w, &h);
    return w;
  };

  // A piece is a word, a lone CJK character or a space, with the face of every glyph.
  struct Piece {
    std::vector<std::pair<std::string, std::string>> spans;  // (face, utf8) in order
    double width = 0;
    bool space = false;
  };

  std::size_t start = 0;
  while (true) {
    std::size_t nl = text.find('\n', start);
    std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    auto glyphs = decode(para);

    std::vector<Piece> pieces;
    Piece cur;
    auto flush = [&] {
      if (cur.spans.empty()) return;
      for (auto& [face, s] : cur.spans) cur.width += measureSpan(face, s);
      pieces.push_back(std::move(cur));
      cur = Piece{};
    };
    auto addGlyph = [&](const Glyph& g) {
      std::string face = faceForGlyph(primary, g.cp, pixelSize);
      std::string bytes = para.substr(g.begin, g.end - g.begin);
      if (!cur.spans.empty() && cur.spans.back().first == face) cur.spans.back().second += bytes;
      else cur.spans.emplace_back(face, bytes);
    };
    for (const auto& g : glyphs) {
      if (g.cp == ' ' || g.cp == '\t') {
        flush();
        cur.space = true;
        addGlyph(g);
        flush();
      } else if (breaksAnywhere(g.cp)) {
        flush();
        addGlyph(g);
        flush();
      } else {
        addGlyph(g);
      }
    }
    flush();

    // Greedy filling; a word wider than the line is split glyph by glyph.
    std::vector<std::vector<Piece>> lines(1);
    double lineW = 0;
    auto contentWidth = [](const std::vector<Piece>& l) {
      double w = 0, trailing = 0;
      for (auto& p : l) {
        w += p.width;
        trailing = p.space ? trailing + p.width : 0;
      }
      return w - trailing;
    };
    for (auto& p : pieces) {
      if (wrapPixels > 0 && !p.space && lineW + p.width > wrapPixels && !lines.back().empty()) {
        lines.emplace_back();
        lineW = 0;
      }
      if (wrapPixels > 0 && p.space && lines.back().empty() && lines.size() > 1) continue;  // no leading space
      if (wrapPixels > 0 && !p.space && p.width > wrapPixels) {
        for (auto& [face, s] : p.spans) {
          for (const auto& g : decode(s)) {
            Piece one;
            one.spans.emplace_back(face, s.substr(g.begin, g.end - g.begin));
            one.width = measureSpan(face, one.spans[0].second);
            if (lineW + one.width > wrapPixels && !lines.back().empty()) {
              lines.emplace_back();
              lineW = 0;
            }
            lineW += one.width;
            lines.back().push_back(std::move(one));
          }
        }
        continue;
      }
      lineW += p.width;
      lines.back().push_back(std::move(p));
    }

    for (auto& l : lines) {
      TextLine line;
      double x = 0;
      for (auto& p : l)
        for (auto& [face, s] : p.spans) {
          if (!line.runs.empty() && line.runs.back().faceName == face) {
            line.runs.back().utf8 += s;
          } else {
            line.runs.push_back({face, s, x, 0});
          }
          x = line.runs.back().x + measureSpan(face, line.runs.back().utf8);
          line.runs.back().width = x - line.runs.back().x;
        }
      line.width = contentWidth(l);
      out.width = std::max(out.width, line.width);
      out.lines.push_back(std::move(line));
    }
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  out.height = out.lines.size() * out.lineHeight;
  return out;
}

TextSize SdlTextEngine::measure(const std::string& text, const TextStyle& style) const {
  int px = std::max(1, static_cast<int>(std::lround(style.size)));
  double scale = px / std::max(style.size, 1e-6);
  TextLayout l = layout(text, style, px, style.wrapWidth * scale);
  return {style.wrapWidth > 0 ? style.wrapWidth : l.width / scale, l.height / scale};
}

SDL_Surface* SdlTextEngine::render(const std::string& text, const TextStyle& style, double scale) const {
  int px = std::max(1, static_cast<int>(std::lround(style.size * scale)));
  double wrap = style.wrapWidth * scale;
  TextLayout l = layout(text, style, px, wrap);
  int w = std::max(1, static_cast<int>(std::ceil(wrap > 0 ? wrap : l.width)));
  int h = std::max(1, static_cast<int>(std::ceil(l.height)));
  SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surf) return nullptr;
  SDL_FillRect(surf, nullptr, 0);
  SDL_Color white{255, 255, 255, 255};
  for (std::size_t i = 0; i < l.lines.size(); ++i) {
    const TextLine& line = l.lines[i];
    double offset = style.align == TextAlign::Center ? (w - line.width) / 2
                    : style.align == TextAlign::Right ? w - line.width
                                                       : 0;
    for (const auto& run : line.runs) {
      TTF_Font* f = font(run.faceName, px);
      if (!f || run.utf8.empty()) continue;
      SDL_Surface* glyphs = TTF_RenderUTF8_Blended(f, run.utf8.c_str(), white);
      if (!glyphs) continue;
      // faces of different heights share the line's baseline
      int dy = static_cast<int>(std::lround(l.ascent - TTF_FontAscent(f)));
      SDL_Rect dst{static_cast<int>(std::lround(offset + run.x)), static_cast<int>(i * l.lineHeight) + dy, glyphs->w,
                   glyphs->h};
      SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);  // keep white with its coverage as alpha
      SDL_BlitSurface(glyphs, nullptr, surf, &dst);
      SDL_FreeSurface(glyphs);
    }
  }
  return surf;
}

}  // namespace eng
