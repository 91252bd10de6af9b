#pragma once
// Text measuring and drawing on SDL_ttf, with per-glyph fallback to other faces (symbols, CJK).
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/awaited_assets.h"
#include "engine/core/font_table.h"
#include "engine/core/services.h"
#include "engine/core/text_wrap.h"

namespace eng {

struct TextLayout {
  std::vector<TextLine> lines;
  double lineHeight = 0, ascent = 0;
  double width = 0, height = 0;
};

class SdlTextEngine : public TextEngine {
 public:
  // A typeface that `awaited` still waits for draws nothing until it is here (then it is opened).
  SdlTextEngine(std::string assetRoot, FontTable table, const AwaitedAssets* awaited = nullptr);
  ~SdlTextEngine() override;

  TextSize measure(const std::string& text, const TextStyle& style) const override;
  void setLanguage(const std::string& lang) override { language_ = lang; }
  std::string language() const override { return language_; }

  // Lays out the text with fonts of `pixelSize`; positions are in pixels of that size.
  TextLayout layout(const std::string& text, const TextStyle& style, int pixelSize, double wrapPixels) const;
  // Draws the text white on transparent at `scale` pixels per content unit (null on failure).
  SDL_Surface* render(const std::string& text, const TextStyle& style, double scale) const;

 private:
  TTF_Font* font(const std::string& faceName, int pixelSize) const;
  std::string faceFor(const std::string& requested) const;
  // The face that draws codepoint cp: the requested one when it has the glyph, else a fallback.
  std::string faceForGlyph(const std::string& primary, char32_t cp, int pixelSize) const;
  // The CJK face for glyphs no other face has: the current language's (else the default one) at
  // the primary face's weight.
  const std::string& cjkFace(const std::string& primary) const;

  std::string assetRoot_;
  FontTable table_;
  const AwaitedAssets* awaited_;
  std::string language_;
  mutable std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
};

}  // namespace eng
