// Every text of the small windows and of the menu's buttons stays inside its art in all six
// languages, measured by the real text engine.
#include <gtest/gtest.h>

#include "card_art/asset_list.h"
#include "tests/game_screen_fixture.h"
#include "tests/menu_fixture.h"

namespace plenwick::scenario {
namespace {

const char* const kLanguages[] = {"en", "ru", "ja", "ko", "zh", "pt"};

struct Box {
  double xMin, yMin, xMax, yMax;
};
Box boundsOf(const nlohmann::json& node) {
  const auto& b = node["bounds"];
  return {b[0].get<double>(), b[1].get<double>(), b[2].get<double>(), b[3].get<double>()};
}

void collectTexts(const nlohmann::json& node, std::vector<const nlohmann::json*>& out) {
  if (node["kind"] == "text") out.push_back(&node);
  if (node.contains("children"))
    for (const auto& c : node["children"]) collectTexts(c, out);
}

// Every text below `window` lies inside the box of the picture named `frame`, `inset` inside its
// edge; with `centredInside`, only the texts whose centre lies on the picture are checked.
void expectTextsInside(const nlohmann::json& window, const std::string& frame, double inset, const std::string& lang,
                       bool centredInside = false) {
  const auto* picture = findNamed(window, frame);
  ASSERT_NE(picture, nullptr) << frame;
  const Box f = boundsOf(*picture);
  std::vector<const nlohmann::json*> texts;
  collectTexts(window, texts);
  ASSERT_FALSE(texts.empty());
  for (const auto* t : texts) {
    const Box b = boundsOf(*t);
    const double cx = (b.xMin + b.xMax) / 2, cy = (b.yMin + b.yMax) / 2;
    if (centredInside && !(cx > f.xMin && cx < f.xMax && cy > f.yMin && cy < f.yMax)) continue;
    const std::string what = lang + ": \"" + t->value("name", "") + "\"";
    EXPECT_GE(b.xMin, f.xMin + inset) << what;
    EXPECT_LE(b.xMax, f.xMax - inset) << what;
    EXPECT_GE(b.yMin, f.yMin + inset) << what;
    EXPECT_LE(b.yMax, f.yMax - inset) << what;
  }
}

TEST_F(GameScreen, TheVictoryWindowsTextsStayInsideItsInnerBorderInEveryLanguage) {
  for (const char* lang : kLanguages) {
    freshRun();
    settings({{"lang", std::string(lang)}});
    resume(oneCardShort(), {"--size", "1080x1920"});
    doubleTapCard("112");
    game->wait(2500);
    const nlohmann::json tree = game->dump()["tree"];
    const auto* victory = findNamed(tree, "victory");
    ASSERT_NE(victory, nullptr) << lang;
    expectTextsInside(*victory, "images/small-popup-486x335.png", art::kSmallPopupInnerInset, lang);
  }
}

TEST_F(MenuScreen, TheStatisticsPanelAndTheMainButtonsHoldTheirTextsInEveryLanguage) {
  for (const char* lang : kLanguages) {
    freshRun();
    settings({{"lang", std::string(lang)}, {"deals", std::int64_t{1234}}, {"games", std::int64_t{999}},
              {"wins", std::int64_t{998}}});
    open({"--size", "1080x1920"});
    press("stat", 800);
    const nlohmann::json tree = session->dump()["tree"];
    const auto* window = findNamed(tree, "statistics window");
    ASSERT_NE(window, nullptr) << lang;
    expectTextsInside(*window, "images/small-popup-486x335.png", art::kSmallPopupInnerInset, lang);
    for (const char* key : {"start_game", "collection_caps", "settings"})
      expectTextsInside(*findNamed(tree, key), "images/main-menu-btn.png", 10, lang);
    for (const char* key : {"reset", "close"}) expectTextsInside(*findNamed(*window, key), "images/btn-def.png", 8, lang);
  }
}

TEST_F(MenuScreen, TheNotificationsWindowHoldsItsTextsInEveryLanguage) {
  for (const char* lang : kLanguages) {
    freshRun();
    settings({{"lang", std::string(lang)}, {"games", std::int64_t{1}}});
    open({"--size", "1080x1920", "--platform", "ios"});
    const nlohmann::json tree = session->dump()["tree"];
    const auto* window = findNamed(tree, "notifications window");
    ASSERT_NE(window, nullptr) << lang;
    // the list's lines stay inside its panel's border, the rest inside the window's inner line
    expectTextsInside(*window, "images/about/notification-items-bg.png", 6, lang, true);
    expectTextsInside(*window, "images/about/popup.png", 45, lang);
  }
}

}  // namespace
}  // namespace plenwick::scenario
