#include "engine/core/geometry.h"

#include <algorithm>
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
  if (std::fabs(det) < 1e-12) return {};
  double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  return {ia, ib, ic, id, -(ia * e + ic * f), -(ib * e + id * f)};
}

Bounds Affine::mapBox(double x0, double y0, double x1, double y1) const {
  Point p[4] = {apply({x0, y0}), apply({x1, y0}), apply({x1, y1}), apply({x0, y1})};
  Bounds out{p[0].x, p[0].y, p[0].x, p[0].y};
  for (auto& q : p) {
    out.xMin = std::min(out.xMin, q.x);
    out.yMin = std::min(out.yMin, q.y);
    out.xMax = std::max(out.xMax, q.x);
    out.yMax = std::max(out.yMax, q.y);
  }
  return out;
}

}  // namespace eng
