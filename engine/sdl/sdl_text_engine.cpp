/*
 * Lays out text and draws it with SDL_ttf: a face is picked for a character by which fonts have
 * its glyph, wrapText breaks the text into lines of runs, and the runs are drawn in white onto one
 * transparent surface. Measuring and rendering both go through layout(), each at its own pixel
 * size. Fonts are opened on demand and kept by face and pixel size until the engine goes, so even
 * the const methods fill that cache.
 */
#include "engine/sdl/sdl_text_engine.h"

#include <algorithm>
#include <cmath>

namespace eng {


SdlTextEngine::SdlTextEngine(std::string assetRoot, FontTable table, const AwaitedAssets* awaited)
    : assetRoot_(std::move(assetRoot)), table_(std::move(table)), awaited_(awaited) {
  if (!TTF_WasInit()) TTF_Init();
}

SdlTextEngine::~SdlTextEngine() {
  // Must run before TTF_Quit, which is why the session drops this engine first. Null entries are
  // faces that could not be opened.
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
    // Returning before the store below keeps this failure out of the cache, so a later call tries
    // the file again.
    if (!f && awaited_ && awaited_->awaits(face->second.file)) return nullptr;  // opened once it is here
  }
  // A null is stored too: an unknown face or unreadable file is tried once per pixel size, not for
  // every character.
  fonts_[key] = f;
  return f;
}

std::string SdlTextEngine::faceForGlyph(const std::string& primary, char32_t cp, int pixelSize) const {
  auto has = [&](const std::string& name) {
    TTF_Font* f = font(name, pixelSize);
    return f && TTF_GlyphIsProvided32(f, cp);
  };
  // Control characters such as a line break stay with the primary face, as no fallback need be
  // searched for them.
  if (cp < 0x20 || has(primary)) return primary;
  for (const auto& name : table_.fallbacks)
    if (has(name)) return name;
  const std::string& cjk = cjkFace(primary);
  if (!cjk.empty() && has(cjk)) return cjk;
  return primary;
}

const std::string& SdlTextEngine::cjkFace(const std::string& primary) const {
  auto face = table_.faces.find(primary);
  // The regular set is used only for a known face that is not bold, and only when a regular
  // default exists to fall back on.
  const bool regular = face != table_.faces.end() && !face->second.bold && !table_.cjkRegularDefault.empty();
  const auto& byLanguage = regular ? table_.cjkRegularByLanguage : table_.cjkByLanguage;
  auto cjk = byLanguage.find(language_);
  return cjk != byLanguage.end() ? cjk->second : regular ? table_.cjkRegularDefault : table_.cjkDefault;
}

TextLayout SdlTextEngine::layout(const std::string& text, const TextStyle& style, int pixelSize,
                                 double wrapPixels) const {
  TextLayout out;
  std::string primary = faceFor(style.font);
  TTF_Font* base = font(primary, pixelSize);
  if (!base) return out;
  out.lineHeight = TTF_FontLineSkip(base);
  out.ascent = TTF_FontAscent(base);

  TextMeasure measure;
  measure.faceFor = [&](char32_t cp) { return faceForGlyph(primary, cp, pixelSize); };
  measure.width = [&](const std::string& face, const std::string& utf8) -> double {
    int w = 0, h = 0;
    TTF_Font* f = font(face, pixelSize);
    if (f) TTF_SizeUTF8(f, utf8.c_str(), &w, &h);
    return w;
  };
  out.lines = wrapText(text, wrapPixels, measure);
  for (const auto& line : out.lines) out.width = std::max(out.width, line.width);
  out.height = out.lines.size() * out.lineHeight;
  return out;
}

TextSize SdlTextEngine::measure(const std::string& text, const TextStyle& style) const {
  int px = std::max(1, static_cast<int>(std::lround(style.size)));
  double scale = px / std::max(style.size, 1e-6);
  TextLayout l = layout(text, style, px, style.wrapWidth * scale);
  return {style.wrapWidth > 0 ? style.wrapWidth : l.width / scale, l.height / scale};
}

// The caller owns the returned surface and must free it.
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
    // In a surface 200 wide, a line of 150 starts at 25 when centred and at 50 when right-aligned.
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
