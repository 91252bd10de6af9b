/*
 * Builds rotations and inverts transforms, treating a near-zero determinant as not invertible.
 */
#include "engine/core/geometry.h"

#include <cmath>

namespace eng {

Affine Affine::rotateDegrees(double deg) {
  double r = deg * M_PI / 180.0;
  double cs = std::cos(r), sn = std::sin(r);
  return {cs, sn, -sn, cs, 0, 0};
}

bool Affine::invertible() const { return std::fabs(determinant()) > 1e-12; }

Affine Affine::inverse() const {
  double det = determinant();
  // A collapsed transform such as scale(0, 1) yields the identity, so ask invertible() first where
  // that matters.
  if (std::fabs(det) < 1e-12) return {};
  double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  return {ia, ib, ic, id, -(ia * e + ic * f), -(ib * e + id * f)};
}

}  // namespace eng
