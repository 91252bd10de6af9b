// The image sheet's description reader over any text: a sheet or an error, never a crash; a
// read sheet answers for every frame number and name.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/image_sheet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto sheet = eng::ImageSheet::parse("images/fuzz", text, &error);
  if (!sheet) {
    if (error.empty()) std::abort();
    return 0;
  }
  for (int n = -1; n <= sheet->frameCount() + 1; ++n) {
    const eng::SheetFrame* frame = sheet->frame(n);
    if ((frame != nullptr) != (n >= 1 && n <= sheet->frameCount())) std::abort();
    if (frame && sheet->getFrameIndex(frame->name) == 0) std::abort();
  }
  sheet->getFrameIndex(text);
  return 0;
}
