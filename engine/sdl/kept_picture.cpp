/*
 * Computes the key that tells whether a kept picture still fits, and turns premultiplied pixels
 * back to straight alpha.
 */
#include "engine/sdl/kept_picture.h"

#include <algorithm>

namespace eng {

unsigned long long keptPictureKey(unsigned long long childrenState, const Affine& m, float alpha) {
  unsigned long long h = childrenState;
  for (double v : {m.a, m.b, m.c, m.d, double(alpha)}) {
    const auto* c = reinterpret_cast<const unsigned char*>(&v);
    for (std::size_t i = 0; i < sizeof v; ++i) h = (h ^ c[i]) * 1099511628211ull;
  }
  return h;
}

// Rounds to nearest: at alpha 128 a channel of 64 becomes (64 * 255 + 64) / 128 = 128. The cap
// keeps a channel above its alpha from spilling into the next.
void unmultiply(std::vector<Uint32>& pixels) {
  for (Uint32& p : pixels) {
    const Uint32 a = p >> 24;
    if (a == 0 || a == 255) continue;
    auto channel = [&](int shift) { return std::min<Uint32>(255, (((p >> shift) & 255) * 255 + a / 2) / a) << shift; };
    p = (a << 24) | channel(16) | channel(8) | channel(0);
  }
}

}  // namespace eng
