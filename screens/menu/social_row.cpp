// `showSocial`: the menu's bottom row.
#include <utility>

#include "screens/menu/menu_tuning.h"
#include "screens/menu/menu_view.h"
#include "modules/tamberlo/display_helpers.h"
#include "engine/core/image_sheet.h"
#include "engine/core/runtime.h"
#include "modules/tamberlo/tamberlo.h"

namespace plenwick {

namespace {

namespace t = menu_tuning;

// The index is shared with p.socialX, so a name's place here decides its position in the row.
const char* const kLeftNames[4] = {"tw", "fb", "vk", "info"};

// One round button of the menu-button sheet at (x, y); null when the sheet lacks the frame.
std::shared_ptr<eng::Image> rowFrame(AppContext& app, eng::Group& layer, const std::string& name, double x, double y) {
  const auto& sheet = app.cardArt.imageSheetSocial;
  // Frame 0 means there is nothing to draw, whether the sheet itself is absent or it lacks the
  // name; both end in a null image.
  const int frame = sheet ? sheet->getFrameIndex(name) : 0;
  if (frame == 0) return nullptr;
  auto image = app.tamberlo->display().newImageFrame(&layer, sheet, frame);
  image->name = name;
  image->x = x;
  image->y = y;
  return image;
}

MenuButton ourGamesButton(AppContext& app, eng::Group& layer, double x, double y, const MenuActions& actions,
                          int newGames) {
  tamberlo::Display& display = app.tamberlo->display();
  // Face, label and badge share one group placed at the button's centre, so they move as one. The
  // press is attached with both the face and this group.
  auto group = display.newGroup(&layer);
  group->name = "our-games";
  group->x = x;
  group->y = y;
  auto face = display.newImageRect(group.get(), "images/our-games-btn.png", t::kOurGamesWidth, t::kOurGamesHeight);
  const eng::TextStyle style{"MachinaBold.ttf", t::kOurGamesLabelSize, 0, eng::TextAlign::Center};
  // The two lines sit half a label size above and below the centre, then 2 units higher: at size
  // 20 they land at -12 and 8.
  for (int line = 0; line < 2; ++line) {
    auto text = display.newText(group.get(), app.text(line == 0 ? "our_games1" : "our_games2"), 0,
                                (line == 0 ? -1 : 1) * t::kOurGamesLabelSize * 0.5 - 2, style);
    fitWidth(*text, t::kOurGamesLabelWidth);
  }
  if (newGames > 0) {
    // the badge pulses once: it grows after a second and shrinks back just after
    auto badge = display.newGroup(group.get());
    badge->name = "games badge";
    badge->x = t::kOurGamesWidth / 2 - 10;
    badge->y = -t::kOurGamesHeight / 2 + 10;
    display.newImageRect(badge.get(), "images/games-count-bg.png", 37, 38);
    display.newText(badge.get(), std::to_string(newGames), 0, 0, {app.fontsBase.serifBold, 20, 0, eng::TextAlign::Center});
    // Growing ends at 1000 + 400 = 1400 ms and shrinking starts at 1410, so the two tweens never
    // work on the badge's scale at the same time.
    app.rt.tweens().to(badge, {{eng::Prop::XScale, 1.3}, {eng::Prop::YScale, 1.3}}, {.time = 400, .delay = 1000});
    app.rt.tweens().to(badge, {{eng::Prop::XScale, 1}, {eng::Prop::YScale, 1}}, {.time = 200, .delay = 1410});
  }
  // Copied because the press comes long after this call, when the caller's MenuActions may be
  // gone.
  auto action = actions.social;
  attachPress(app, face, group, [action] {
    if (action) action("our-games");
  });
  return {"our-games", group, face};
}

}  // namespace

std::vector<MenuButton> showSocial(AppContext& app, eng::Group& layer, const MenuPlacement& p,
                                   const MenuActions& actions, int newGames) {
  std::vector<MenuButton> buttons;
  // A name without a frame in the sheet is skipped, so the returned list can be shorter than the
  // row; find a button by its name, not its index. The more-games button has its own picture and
  // does not depend on the sheet.
  auto add = [&](const std::string& name, double x) {
    auto image = rowFrame(app, layer, name, x, p.rowY);
    if (!image) return;
    auto action = actions.social;
    // Both captures are by value, since the parameter and the caller's actions do not outlive the
    // build. An unset action makes the press do nothing.
    attachPress(app, image, image, [action, name] {
      if (action) action(name);
    });
    buttons.push_back({name, image, image});
  };
  for (int i = 0; i < 4; ++i) add(kLeftNames[i], p.socialX[i]);
  buttons.push_back(ourGamesButton(app, layer, p.ourGamesX, p.rowY, actions, newGames));
  add("stat", p.statX);
  add("cup", p.cupX);
  return buttons;
}

}  // namespace plenwick
