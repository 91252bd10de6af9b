#pragma once
// Colour, scale, shadow and move operations for the display objects the library makes.
// Each operation exists only for the kinds that support it, so a call on any other kind
// does not compile: colours from 0-255 triples on texts and rectangles, hexadecimal colours
// on everything that has a picture or a fill, one-call scaling on texts, pictures and groups,
// shadows and moves on texts.
#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/display.h"

namespace plenwick::tamberlo {

// Fill = r/255, g/255, b/255, opaque. setRGBColor is the same operation under a second name.
void setColor(eng::Text& t, double r, double g, double b);
void setColor(eng::Rect& rect, double r, double g, double b);  // also rounded rectangles
void setRGBColor(eng::Text& t, double r, double g, double b);

// Fill from a six-digit hexadecimal text ("FFA600"; every "#" is ignored, either case).
// Characters past the sixth are ignored. A text that does not hold three hexadecimal pairs
// leaves the fill as it was and returns false.
bool hexColor(eng::Text& t, std::string_view hex);
bool hexColor(eng::Rect& rect, std::string_view hex);
bool hexColor(eng::Image& image, std::string_view hex);   // tints the picture
bool hexColor(eng::Sprite& sprite, std::string_view hex);
bool setHexColor(eng::Text& t, std::string_view hex);
bool setHexColor(eng::Rect& rect, std::string_view hex);
bool setHexColor(eng::Image& image, std::string_view hex);
bool setHexColor(eng::Sprite& sprite, std::string_view hex);

// The three pairs of a hexadecimal colour as 0-255 values; nullopt when malformed.
struct Rgb255 {
  int r = 0, g = 0, b = 0;
};
std::optional<Rgb255> parseHexColor(std::string_view hex);

// x scale = y scale = value. A text's shadow is scaled too, about its own anchor.
void setScale(eng::Text& t, double value);
void setScale(eng::Image& image, double value);
void setScale(eng::Sprite& sprite, double value);
void setScale(eng::Group& group, double value);

// Makes a drop shadow: a second text with the same text in `fontName` at the text's size,
// at the text's position plus the shift, with the text's anchor, filled r/255, g/255, b/255
// at alpha `a`, wrapped at `width` and aligned by `align` when given. The shadow and then the
// text become the two topmost children of the text's parent. The text remembers only the
// latest shadow. A text without a parent gets none (returns null).
std::shared_ptr<eng::Text> addShadow(eng::Text& t, double xShift, double yShift, const std::string& fontName,
                                     double r, double g, double b, double a,
                                     std::optional<double> width = std::nullopt,
                                     std::optional<eng::TextAlign> align = std::nullopt);

// Moves the text to (x, y) and its shadow by the same offset.
void move(eng::Text& t, double x, double y);

}  // namespace plenwick::tamberlo
