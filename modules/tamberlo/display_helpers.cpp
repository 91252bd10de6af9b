/*
 * Changes the colour, scale, position and shadow of display objects by writing their fields
 * directly. The colour functions all end in fillRgb, the hexadecimal ones by way of parseHexColor,
 * and the scale functions in scaleBoth. addShadow records the shadow in the text's extras, where
 * setScale and move reach it to keep the pair together; code that writes a text's position or
 * scale itself leaves the shadow behind.
 */
#include "modules/tamberlo/display_helpers.h"

#include "modules/tamberlo/object_extras.h"

namespace plenwick::tamberlo {

namespace {

// Alpha is not divided by 255 like the colours: it is already on the 0 to 1 scale. Nothing is
// clamped.
void fillRgb(eng::DisplayObject& o, double r, double g, double b, double a = 1) {
  o.fill = {static_cast<float>(r / 255.0), static_cast<float>(g / 255.0), static_cast<float>(b / 255.0),
            static_cast<float>(a)};
}

// Returns -1 for any other character, so that a bad digit differs from "0".
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool fillHex(eng::DisplayObject& o, std::string_view hex) {
  auto rgb = parseHexColor(hex);
  if (!rgb) return false;
  fillRgb(o, rgb->r, rgb->g, rgb->b);
  return true;
}

void scaleBoth(eng::DisplayObject& o, double value) { o.xScale = o.yScale = value; }

}  // namespace

void setColor(eng::Text& t, double r, double g, double b) { fillRgb(t, r, g, b); }
void setColor(eng::Rect& rect, double r, double g, double b) { fillRgb(rect, r, g, b); }
void setRGBColor(eng::Text& t, double r, double g, double b) { fillRgb(t, r, g, b); }

std::optional<Rgb255> parseHexColor(std::string_view hex) {
  std::string digits;
  for (char c : hex)
    if (c != '#') digits += c;
  if (digits.size() < 6) return std::nullopt;
  int v[3];
  for (int i = 0; i < 3; ++i) {
    // Pair i sits at digits 2i and 2i + 1, and the size check keeps index 5 in range. In "FFA600"
    // the second pair is A6 = 10 * 16 + 6 = 166.
    int hi = hexDigit(digits[2 * i]), lo = hexDigit(digits[2 * i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    v[i] = hi * 16 + lo;
  }
  return Rgb255{v[0], v[1], v[2]};
}

bool hexColor(eng::Text& t, std::string_view hex) { return fillHex(t, hex); }
bool hexColor(eng::Rect& rect, std::string_view hex) { return fillHex(rect, hex); }
bool hexColor(eng::Image& image, std::string_view hex) { return fillHex(image, hex); }
bool hexColor(eng::Sprite& sprite, std::string_view hex) { return fillHex(sprite, hex); }
bool setHexColor(eng::Text& t, std::string_view hex) { return fillHex(t, hex); }
bool setHexColor(eng::Rect& rect, std::string_view hex) { return fillHex(rect, hex); }
bool setHexColor(eng::Image& image, std::string_view hex) { return fillHex(image, hex); }
bool setHexColor(eng::Sprite& sprite, std::string_view hex) { return fillHex(sprite, hex); }

void setScale(eng::Text& t, double value) {
  scaleBoth(t, value);
  if (auto shadow = shadowOf(t)) scaleBoth(*shadow, value);
}
void setScale(eng::Image& image, double value) { scaleBoth(image, value); }
void setScale(eng::Sprite& sprite, double value) { scaleBoth(sprite, value); }
void setScale(eng::Group& group, double value) { scaleBoth(group, value); }

std::shared_ptr<eng::Text> addShadow(eng::Text& t, double xShift, double yShift, const std::string& fontName,
                                     double r, double g, double b, double a, std::optional<double> width,
                                     std::optional<eng::TextAlign> align) {
  eng::Group* parent = t.parent();
  if (!parent) return nullptr;
  eng::TextStyle style;
  style.font = fontName;
  style.size = t.style().size;
  // Without a width or alignment the shadow keeps the TextStyle defaults; those of t are not
  // carried over.
  if (width) style.wrapWidth = *width;
  if (align) style.align = *align;
  auto shadow = std::make_shared<eng::Text>(t.engine(), t.text(), style);
  shadow->ext<TextExtras>().textValue = t.text();
  shadow->x = t.x + xShift;
  shadow->y = t.y + yShift;
  shadow->anchorX = t.anchorX;
  shadow->anchorY = t.anchorY;
  fillRgb(*shadow, r, g, b, a);
  parent->insert(shadow);
  // The order matters: inserted last, the shadow would cover the text if the text were not raised
  // after it.
  t.toFront();
  // A second call overwrites this link, after which the earlier shadow no longer follows setScale
  // or move.
  t.ext<TextExtras>().shadow = shadow;
  return shadow;
}

void move(eng::Text& t, double x, double y) {
  // Taken before t changes, or both would be 0. With the text at (10, 20) and its shadow at (12,
  // 23), a move to (50, 20) gives dx = 40, dy = 0 and puts the shadow at (52, 23).
  double dx = x - t.x, dy = y - t.y;
  t.x = x;
  t.y = y;
  if (auto shadow = shadowOf(t)) {
    shadow->x += dx;
    shadow->y += dy;
  }
}

}  // namespace plenwick::tamberlo
