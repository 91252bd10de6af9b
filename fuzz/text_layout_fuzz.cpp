// splitText and textBreaker with odd texts, separators, widths, sizes and spacings (NaN, the
// infinities, negatives, zero), over a real runtime with text measured per character.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_input.h"
#include "modules/tamberlo/tests/library_fixture.h"

using namespace plenwick::tamberlo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static auto* env = new plenwick::tamberlo::testing::Library();  // one runtime for the process
  plenwick::fuzz::FuzzInput in(data, size);
  TextBreakerParams p;
  p.width = in.anyDouble();
  p.size = in.anyDouble();
  p.wordspacing = in.anyDouble();
  p.lineheight = in.anyDouble();
  const std::uint8_t flags = in.byte();
  p.align = flags & 1 ? eng::TextAlign::Left : flags & 2 ? eng::TextAlign::Center : eng::TextAlign::Right;
  if (flags & 4) p.shadow = Rgba255{0, 0, 0, 0.5};
  const std::string separator = in.text(in.byte() % 4);
  const std::string text = in.rest();

  for (const auto& piece : splitText(text, flags & 8 ? std::optional<std::string_view>(separator) : std::nullopt)) {
    if (piece.empty()) std::abort();
  }
  auto group = env->runtime.newGroup();
  const Replaces replaces{{"##1", 7}, {"##2", std::string("x y")}, {"", 2.5}};
  textBreaker(env->lib.display(), text, *group, p, replaces);
  group->removeSelf();
  return 0;
}
