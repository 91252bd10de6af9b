#pragma once
// The typefaces the art is drawn with, loaded from the system's font files. One Fonts object per
// worker thread: FreeType faces are not shared between threads.
#include <cairo.h>

#include <array>
#include <memory>
#include <string>

namespace artgen {

enum class Font {
  SerifBold,
  Serif,
  SerifItalic,
  SerifBoldItalic,
  Sans,
  SansBold,
  SansNarrowBold,
  SansCaptionBold,
  DejaVuSansBold,
  CjkSerifJp,  // Noto Serif CJK Bold, Japanese forms
  CjkSerifKr,
  CjkSerifSc,
  CjkSansSc,
  Count
};

class Fonts {
 public:
  Fonts();
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  // Throws std::runtime_error when the font file is missing, so a build never ships fallback glyphs.
  cairo_font_face_t* face(Font font);

  static std::string fileOf(Font font);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace artgen
