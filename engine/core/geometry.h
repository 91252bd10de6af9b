#pragma once
// 2D points, boxes and affine transforms in content units. Included by nearly every file: what
// needs <cmath> lives in geometry.cpp.

namespace eng {

struct Point {
  double x = 0, y = 0;
};

struct Bounds {
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  bool contains(Point p) const { return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax; }
  double width() const { return xMax - xMin; }
  double height() const { return yMax - yMin; }
  // Grows the box to hold p.
  void extend(Point p) {
    if (p.x < xMin) xMin = p.x;
    if (p.y < yMin) yMin = p.y;
    if (xMax < p.x) xMax = p.x;
    if (yMax < p.y) yMax = p.y;
  }
};

// Maps (x, y) to (a x + c y + e, b x + d y + f).
struct Affine {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

  static Affine translate(double x, double y) { return {1, 0, 0, 1, x, y}; }
  static Affine scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
  static Affine rotateDegrees(double deg);

  // this applied after other: (this * other)(p) = this(other(p))
  Affine operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.e + c * o.f + e, b * o.e + d * o.f + f};
  }
  Point apply(Point p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
  double determinant() const { return a * d - b * c; }
  bool invertible() const;
  Affine inverse() const;
  // Axis-aligned box around the image of the rectangle [x0,x1] x [y0,y1].
  Bounds mapBox(double x0, double y0, double x1, double y1) const {
    Point p[4] = {apply({x0, y0}), apply({x1, y0}), apply({x1, y1}), apply({x0, y1})};
    Bounds out{p[0].x, p[0].y, p[0].x, p[0].y};
    for (auto& q : p) out.extend(q);
    return out;
  }
};

}  // namespace eng
