#pragma once
// Smooth value noise for textures: felt, wood, cloth, paper and clouds.
#include <cmath>
#include <cstdint>

namespace artgen {

class ValueNoise {
 public:
  explicit ValueNoise(std::uint32_t seed) : seed_(seed) {}

  // Smooth noise in [0, 1] with features about one unit apart.
  double at(double x, double y) const {
    const double fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const double tx = smooth(x - fx), ty = smooth(y - fy);
    const double a = lattice(ix, iy), b = lattice(ix + 1, iy);
    const double c = lattice(ix, iy + 1), d = lattice(ix + 1, iy + 1);
    return a + (b - a) * tx + (c - a) * ty + (a - b - c + d) * tx * ty;
  }

  // Several octaves, each half the size and half the weight of the last; result in [0, 1].
  double fractal(double x, double y, int octaves) const {
    double sum = 0, weight = 1, total = 0;
    for (int o = 0; o < octaves; ++o) {
      sum += weight * ValueNoise(seed_ + 101u * static_cast<std::uint32_t>(o)).at(x, y);
      total += weight;
      weight *= 0.5;
      x *= 2.03;
      y *= 2.03;
    }
    return sum / total;
  }

  // White noise of one lattice point, [0, 1].
  double lattice(int x, int y) const {
    std::uint32_t h = seed_ * 0x27d4eb2du ^ static_cast<std::uint32_t>(x) * 0x85ebca6bu ^
                      static_cast<std::uint32_t>(y) * 0xc2b2ae35u;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    return (h & 0xFFFFFF) / static_cast<double>(0xFFFFFF);
  }

 private:
  static double smooth(double t) { return t * t * (3 - 2 * t); }
  std::uint32_t seed_;
};

}  // namespace artgen
