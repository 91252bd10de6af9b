#include "startup/intro.h"
#include "engine/core/runtime.h"
#include "screens/menu/menu_view.h"
#include "modules/tamberlo/tamberlo.h"

namespace plenwick {

namespace {
constexpr double kLogoWidth = 640, kLogoHeight = 360;
constexpr double kLogoShiftX = 15, kLogoShiftY = -40;  // right of and above the centre
constexpr double kCoverFade = 1200;
constexpr double kCoverBack = 4000;   // after the intro began
constexpr double kBackdropFade = 6200;
constexpr double kRecentreEvery = 300;
constexpr int kRecentreTimes = 10;
}  // namespace

void playIntro(AppContext& app, eng::Group& introGroup) {
  eng::Runtime& rt = app.rt;
  tamberlo::Display& display = app.tamberlo->display();
  auto group = std::static_pointer_cast<eng::Group>(introGroup.shared_from_this());
  double w = rt.content().width, h = rt.content().height;
  readMenuAhead(app);  // the menu follows the intro

  // children are laid out around the group's origin, which sits on the screen's centre
  auto backdrop = display.newRect(group.get(), 0, 0, w, h);
  backdrop->fill = {0, 0, 0, 1};
  backdrop->alpha = 0;
  auto logo = display.newImageRect(group.get(), "images/norvane.png", kLogoWidth, kLogoHeight);
  logo->x = kLogoShiftX;
  logo->y = kLogoShiftY;
  auto cover = display.newRect(group.get(), 0, 0, w, h);
  cover->fill = {0, 0, 0, 1};
  cover->alpha = 1;

  auto centre = [&app, group, backdrop, cover] {
    eng::Runtime& r = app.rt;
    group->x = r.content().width / 2;
    group->y = r.content().height / 2;
    // the black layers keep covering the screen if it turned meanwhile
    for (auto& rect : {backdrop, cover}) rect->setSize(r.content().width * 2, r.content().height * 2);
  };
  centre();
  app.timers().performWithDelay(kRecentreEvery, [centre](const eng::TimerEvent&) { centre(); }, kRecentreTimes);

  rt.tweens().to(cover, {{eng::Prop::Alpha, 0}}, {.time = kCoverFade});
  rt.tweens().to(cover, {{eng::Prop::Alpha, 1}}, {.time = kCoverFade, .delay = kCoverBack});
  rt.tweens().to(backdrop, {{eng::Prop::Alpha, 1}},
                 {.time = kBackdropFade, .onComplete = [&app](eng::DisplayObject&) {
                    if (app.rootGroup) app.rootGroup->alpha = 0;
                    app.rt.scenes().gotoScene("menu", {.params = {{"fromIntro", true}}});
                  }});
}

}  // namespace plenwick
