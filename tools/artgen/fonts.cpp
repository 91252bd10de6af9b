/*
 * Opens the system's font files through FreeType and hands them out as cairo font faces. Each face
 * is opened on its first request and kept in a slot for its Font value, so later requests return
 * the same pointer. A Fonts object and the cairo faces it made share one counted FreeType library,
 * which closes when the last of them lets go.
 */
#include "tools/artgen/fonts.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <atomic>
#include <stdexcept>

namespace artgen {
namespace {

struct FontFile {
  const char* path;
  int index;
};

// The three CjkSerif fonts live in one collection file and differ only by index: 0, 1 and 2.
// Font::Count has no file and ends in the logic_error.
FontFile fontFile(Font font) {
  switch (font) {
    case Font::SerifBold: return {"/usr/share/fonts/truetype/paratype/PTF75F.ttf", 0};
    case Font::Serif: return {"/usr/share/fonts/truetype/paratype/PTF55F.ttf", 0};
    case Font::SerifItalic: return {"/usr/share/fonts/truetype/paratype/PTF56F.ttf", 0};
    case Font::SerifBoldItalic: return {"/usr/share/fonts/truetype/paratype/PTF76F.ttf", 0};
    case Font::Sans: return {"/usr/share/fonts/truetype/paratype/PTS55F.ttf", 0};
    case Font::SansBold: return {"/usr/share/fonts/truetype/paratype/PTS75F.ttf", 0};
    case Font::SansNarrowBold: return {"/usr/share/fonts/truetype/paratype/PTN77F.ttf", 0};
    case Font::SansCaptionBold: return {"/usr/share/fonts/truetype/paratype/PTC75F.ttf", 0};
    case Font::DejaVuSansBold: return {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 0};
    case Font::CjkSerifJp: return {"/usr/share/fonts/opentype/noto/NotoSerifCJK-Bold.ttc", 0};
    case Font::CjkSerifKr: return {"/usr/share/fonts/opentype/noto/NotoSerifCJK-Bold.ttc", 1};
    case Font::CjkSerifSc: return {"/usr/share/fonts/opentype/noto/NotoSerifCJK-Bold.ttc", 2};
    case Font::CjkSansSc: return {"/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 2};
    case Font::Count: break;
  }
  throw std::logic_error("unknown font");
}

// cairo compares the address of this key, not its contents.
const cairo_user_data_key_t kFaceKey{};

// cairo's font caches may keep a face, and with it its FT_Face, after the Fonts object is gone,
// so the FreeType library is counted: the Fonts object holds one reference and every FT_Face
// one more, and whichever goes last closes it.
struct SharedLibrary {
  FT_Library library = nullptr;
  std::atomic<int> references{1};
};

void release(SharedLibrary* shared) {
  // fetch_sub returns the count before the subtraction, so 1 means this was the last reference.
  if (shared->references.fetch_sub(1) != 1) return;
  FT_Done_FreeType(shared->library);
  delete shared;
}

// What a cairo face owns: its FT_Face and a reference to the library that made it.
struct FaceHold {
  FT_Face face;
  SharedLibrary* shared;
};

void releaseFace(void* p) {
  auto* hold = static_cast<FaceHold*>(p);
  // The face must go before the library reference: dropping the last reference closes the library,
  // which destroys any face still open in it.
  FT_Done_Face(hold->face);
  release(hold->shared);
  delete hold;
}

}  // namespace

struct Fonts::Impl {
  SharedLibrary* shared = nullptr;
  std::array<cairo_font_face_t*, static_cast<int>(Font::Count)> faces{};
};

Fonts::Fonts() : impl_(std::make_unique<Impl>()) {
  impl_->shared = new SharedLibrary;
  if (FT_Init_FreeType(&impl_->shared->library) != 0) {
    // A constructor that throws never reaches ~Fonts, so the library record is freed here.
    delete impl_->shared;
    throw std::runtime_error("FreeType did not start");
  }
}

Fonts::~Fonts() {
  // This gives up only the object's own hold on each face; a face that cairo still keeps runs
  // releaseFace later.
  for (auto* f : impl_->faces)
    if (f) cairo_font_face_destroy(f);
  release(impl_->shared);
}

std::string Fonts::fileOf(Font font) { return fontFile(font).path; }

// The returned face stays owned by this object; a caller that needs it longer must take its own
// cairo reference. A failed open leaves the slot empty, so the next call tries again.
cairo_font_face_t* Fonts::face(Font font) {
  auto& slot = impl_->faces[static_cast<int>(font)];
  if (slot) return slot;
  const FontFile file = fontFile(font);
  FT_Face ft = nullptr;
  if (FT_New_Face(impl_->shared->library, file.path, file.index, &ft) != 0)
    throw std::runtime_error(std::string("cannot open font ") + file.path);
  cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(ft, 0);
  // Counted before the hold is attached, because releaseFace gives back exactly this reference.
  impl_->shared->references.fetch_add(1);
  cairo_font_face_set_user_data(face, &kFaceKey, new FaceHold{ft, impl_->shared}, releaseFace);
  slot = face;
  return face;
}

}  // namespace artgen
