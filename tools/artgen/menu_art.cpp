// The main menu: title logos in six languages, the suit row, the menu buttons, the social button
// sheet, the more-games button and its badge, the big window and its close button.
#include <cmath>
#include <string>

#include "card_art/asset_list.h"
#include "tools/artgen/art_registry.h"
#include "tools/artgen/icons.h"
#include "tools/artgen/suits.h"
#include "tools/artgen/ui_kit.h"

namespace artgen {
namespace {

// The pointers refer to string literals, which live as long as the program, so copies of a Title
// kept in a drawing callback stay valid.
struct Title {
  const char* lang;
  const char* line1;
  const char* line2;  // "" for a one-line title
  Font font;
};

// The game's name in each interface language's own script.
const Title kTitles[] = {
    {"en", "Plenwick", "Solitaire", Font::SerifBold},
    {"ru", "Пленвик", "Пасьянс", Font::SerifBold},
    {"ja", "プレンウィック", "ソリティア", Font::CjkSerifJp},
    {"ko", "플렌윅", "솔리테어", Font::CjkSerifKr},
    {"zh", "普伦威克", "纸牌接龙", Font::CjkSerifSc},
    {"pt", "Plenwick", "Paciência", Font::SerifBold},
};

// Gold lettering with a dark outline and a soft shadow.
void goldText(Paint& p, Font font, double size, const std::string& text, double cx, double baseline) {
  cairo_t* cr = p.cr;
  TextStyle ts{font, size, theme::kGold, 1, Align::Center};
  // The callback gets its own context, so it wraps that in a Paint with the same fonts and scale,
  // and the shadow takes exactly the shape of the lettering.
  softShadow(p, [&](cairo_t* c) {
    Paint q{c, p.fonts, p.scale};
    textPath(q, ts, text, cx, baseline);
  }, 5, hex(0x000000), 0.7, 0, 4);
  // Starts from an empty path, so only the lettering is outlined and filled.
  cairo_new_path(cr);
  textPath(p, ts, text, cx, baseline);
  setColor(cr, hex(0x2A1406));
  cairo_set_line_width(cr, size * 0.09);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // The stroke comes before the fill, which covers its inner half. At size 100 the line is 9 wide
  // and about 4.5 of it shows around each letter.
  cairo_stroke_preserve(cr);
  const double cap = capHeight(p, font, size);
  // The gradient spans the letters from just above the capitals to just below the baseline. Its
  // quick drop from gold to brown between 0.45 and 0.55 makes a hard band across the middle, like
  // light on metal.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, baseline - cap * 1.1, 0, baseline + size * 0.1);
  cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.95, 0.75);
  cairo_pattern_add_color_stop_rgb(g, 0.45, theme::kGold.r, theme::kGold.g, theme::kGold.b);
  cairo_pattern_add_color_stop_rgb(g, 0.55, 0.78, 0.55, 0.2);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.95, 0.78, 0.4);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void titleLogo(Paint& p, double w, double h, const Title& t) {
  // The script is judged by the font alone: a title in any font but SerifBold starts from the
  // smaller sizes.
  const bool cjk = t.font != Font::SerifBold;
  const double size1 = cjk ? 78 : 100, size2 = cjk ? 50 : 60;
  TextStyle probe{t.font, size1, {}, 1, Align::Center};
  const double s1 = fitTextSize(p, probe, t.line1, w - 40);
  probe.size = size2;
  // The 200 units leave room for the ornaments. A line exactly w - 200 wide has a half width of w
  // / 2 - 100, and the small polygons, centred 96 beyond that, stay 4 units inside the picture's
  // edges.
  const double s2 = fitTextSize(p, probe, t.line2, w - 200);
  goldText(p, t.font, s1, t.line1, w / 2, h * 0.56);
  // The second line sits between two ornamental rules.
  cairo_t* cr = p.cr;
  TextStyle ts{t.font, s2, {}, 1, Align::Center};
  // Measured at the fitted size s2, so the rules begin 14 units from the text whatever its length.
  const double half = textWidth(p, ts, t.line2) / 2;
  for (double side : {-1.0, 1.0}) {
    cairo_move_to(cr, w / 2 + side * (half + 14), h * 0.8);
    cairo_line_to(cr, w / 2 + side * (half + 90), h * 0.8);
    setColor(cr, theme::kGold);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    polygonPath(cr, w / 2 + side * (half + 96), h * 0.8, 5, 4);
    cairo_fill(cr);
  }
  // The baseline lies half a capital's height below the rules, which centres the capitals on them.
  goldText(p, t.font, s2, t.line2, w / 2, h * 0.8 + capHeight(p, t.font, s2) / 2);
}

void suitRow(Paint& p, double w, double h) {
  const Rgb red = hex(0xD42A2A), black = hex(0x1A1A1A);
  for (int i = 0; i < 4; ++i) {
    // i = 0 to 3 gives suits 3, 1, 4, 2. Suits 1 and 2 are the red ones, so black and red
    // alternate along the row.
    const int suit = i % 2 ? 1 + i / 2 : 3 + i / 2;  // spades-style order: clubs, hearts, spades, diamonds
    // The centres fall in the middle of four equal columns: 50, 150, 250 and 350 for a width of
    // 400.
    const double cx = w * (0.125 + 0.25 * i), cy = h / 2;
    cairo_new_sub_path(p.cr);
    cairo_arc(p.cr, cx, cy, h * 0.46, 0, 2 * M_PI);
    setColor(p.cr, hex(0xFBF6EA));
    cairo_fill_preserve(p.cr);
    setColor(p.cr, theme::kGold);
    cairo_set_line_width(p.cr, 2.5);
    cairo_stroke(p.cr);
    drawSuit(p.cr, suit, cx, cy, h * 0.55, suit <= 2 ? red : black);
  }
}

// The sheet passes only a frame name, so the size is fixed here. A name that matches none of the
// cases gets the info icon on walnut.
void socialButton(Paint& p, const std::string& frame) {
  const double s = 89;
  Icon icon = Icon::Info;
  ButtonColors colors = kWalnut;
  if (frame == "cup") icon = Icon::Trophy;
  else if (frame == "fb") icon = Icon::LetterF, colors = {hex(0x4F6FB0), hex(0x2C4379), hex(0x14213F)};
  else if (frame == "info") icon = Icon::Info;
  else if (frame == "our-games") icon = Icon::Grid;
  else if (frame == "stat") icon = Icon::Chart;
  else if (frame == "tw") icon = Icon::Bird, colors = {hex(0x45A9E6), hex(0x1D6FA5), hex(0x0C3552)};
  else if (frame == "vk") icon = Icon::LetterVk, colors = {hex(0x5B86BD), hex(0x34598A), hex(0x182C47)};
  // The radius is 39.5 and the centre is raised by 1.5, which leaves 3.5 units free above the
  // circle and 6.5 below. The icon uses the same raised centre.
  drawRoundButton(p, s / 2, s / 2 - 1.5, s / 2 - 5, colors);
  drawIconEmbossed(p, icon, s / 2, s / 2 - 1.5, s * 0.42, theme::kCream);
}

// A white disc with a red one on top, 2 units smaller in radius, so a white ring remains. Both
// radii come from the width, so the picture is expected to be about square.
void badge(Paint& p, double w, double h) {
  cairo_t* cr = p.cr;
  cairo_new_sub_path(cr);
  cairo_arc(cr, w / 2, h / 2, w / 2 - 1.5, 0, 2 * M_PI);
  setColor(cr, hex(0xFFFFFF));
  cairo_fill(cr);
  cairo_new_sub_path(cr);
  cairo_arc(cr, w / 2, h / 2, w / 2 - 3.5, 0, 2 * M_PI);
  fillVertical(cr, hex(0xF0524A), hex(0xB3141B), 3, h - 3);
}

}  // namespace

// Gives the registry one painter for each picture name. Image painters receive the picture's width
// and height, while the sheet's painter receives the name of the frame to draw.
void addMenuArt(ArtRegistry& r) {
  for (const Title& t : kTitles)
    r.addImage(plenwick::art::titleLogo(t.lang), [t](Paint& p, double w, double h) { titleLogo(p, w, h, t); });
  r.addImage(plenwick::art::kSuitRow, suitRow);
  r.addImage("images/main-menu-btn", [](Paint& p, double w, double h) { drawButton(p, 0, 0, w, h, 24, kGarnet, 6); });
  r.addImage("images/our-games-btn", [](Paint& p, double w, double h) { drawButton(p, 0, 0, w, h, 18, kTeal, 5); });
  r.addImage("images/games-count-bg", badge);
  r.addImage("images/big-popup-918x679", [](Paint& p, double w, double h) { drawPanel(p, 0, 0, w, h, 30); });
  r.addImage("images/collection-close-btn",
             [](Paint& p, double w, double h) { drawCloseButton(p, w / 2, h / 2, w / 2 - 4, kGarnet); });
  r.addSheet("images/social/main-menu-buttons", socialButton);
}

}  // namespace artgen
