// The image sheet's description reader over any text: a sheet or an error, never a crash; a
// read sheet answers for every frame number and name.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/image_sheet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const eng::ImageSheet::Loaded parsed = eng::ImageSheet::parse("images/fuzz", text);
  if (!parsed.ok()) {
    if (parsed.error().empty()) std::abort();
    return 0;
  }
  const std::shared_ptr<eng::ImageSheet>& sheet = parsed.value();
  if (!sheet) std::abort();
  for (int n = -1; n <= sheet->frameCount() + 1; ++n) {
    const eng::SheetFrame* frame = sheet->frame(n);
    if ((frame != nullptr) != (n >= 1 && n <= sheet->frameCount())) std::abort();
    if (frame && sheet->getFrameIndex(frame->name) == 0) std::abort();
  }
  sheet->getFrameIndex(text);
  return 0;
}
