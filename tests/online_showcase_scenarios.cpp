// The more-games showcase against a real plenwick-service: the service's list on pages of six
// with its icons, the built-in list before any answer, the badge's count, the store links, and
// the refresh button.
#include <gtest/gtest.h>

#include "tests/online_extras_fixture.h"

namespace plenwick::scenario {
namespace {

// Games are published through the service's admin command, then the game is started to its menu
// and the showcase is opened, paged, tapped and refreshed while its JSON state is compared. The
// list is fetched during start-up, so games must be published before the start or be brought in by
// a refresh. The badge is read from the menu's scene tree, the other figures from the showcase
// window. Taps on games are checked twice: in the links the game opened and in the request it sent
// about them.
nlohmann::json showcaseOf(ControlSession& game) { return onlineWindow(game, "showcase"); }

// Publishes n games, each with an icon of the app's own art.
void publishGames(const ServiceProcess& service, const fs::path& folder, int n) {
  // Counting starts at 1 so that names, icons, links and the ids the service gives out share one
  // number.
  for (int i = 1; i <= n; ++i) {
    const fs::path icon = folder / ("icon" + std::to_string(i) + ".png");
    // There are five pictures to draw from, so the number wraps: game 5 takes picture 5, game 6
    // takes picture 1 and game 8 picture 3. The copies get names of their own, so that they can be
    // told apart in the cache.
    fs::copy_file(fs::path(PLENWICK_ASSETS_DIR) / "modules/our-games/games" / ("game" + std::to_string((i - 1) % 5 + 1) + ".png"),
                  icon, fs::copy_options::overwrite_existing);
    // The command prints the new game's id, which equals `i` only on a service that has no games
    // yet.
    ASSERT_EQ(service.admin("games add --name-en 'GAME " + std::to_string(i) + "' --icon " + icon.string() +
                            " --ios https://example.org/ios/" + std::to_string(i) +
                            " --android https://example.org/android/" + std::to_string(i)),
              std::to_string(i) + "\n");
  }
}

void openShowcase(ControlSession& game) {
  tapMenuButtonNamed(game, "our-games");
  game.send("wait 800");
  ASSERT_TRUE(showcaseOf(game)["open"].get<bool>());
}

// The badge on the more-games button, or "" without one.
std::string badgeText(ControlSession& game) {
  // The tree is kept in a variable because findNamed returns a pointer into it; a temporary would
  // be gone before the badge is read.
  const nlohmann::json tree = game.dump()["tree"];
  const nlohmann::json* badge = findNamed(tree, "games badge");
  return badge ? (*badge)["children"][1].value("name", "") : "";
}

TEST(Showcase, EightGamesOnTwoPagesTheArrowsStopAtTheEnds) {
  ServiceProcess service;
  Install install;
  publishGames(service, install.documents(), 8);
  auto game = startToMenu(install, service.mainUrl());
  // The icons must be in the cache folder beside the documents by the time the menu is up, before
  // the showcase is opened.
  for (int i = 1; i <= 8; ++i)
    EXPECT_TRUE(fs::exists(install.documents() / ".." / "caches" / ("icon" + std::to_string(i) + ".png"))) << i;
  EXPECT_EQ(badgeText(*game), "8") << "eight games, none installed";
  openShowcase(*game);
  EXPECT_EQ(showcaseOf(*game)["entries"], 8);
  // Six games fill the first page and the other two go on the second.
  EXPECT_EQ(showcaseOf(*game)["pages"], 2);
  EXPECT_EQ(game->dump()["globals"]["cur_app_state"], 2);
  // The steps begin on page 1 and press against both ends: left stays on 1, right goes to 2, right
  // stays there, left returns to 1 and left stays.
  struct Step {
    const char* arrow;
    int page;
  } steps[] = {{"left", 1}, {"right", 2}, {"right", 2}, {"left", 1}, {"left", 1}};
  for (const auto& s : steps) {
    tapTarget(*game, "showcase", s.arrow, 300);
    EXPECT_EQ(showcaseOf(*game)["page"], s.page) << s.arrow;
  }
  // Game 2 is on the first page, which is where the steps above ended.
  tapTarget(*game, "showcase", "game 2");
  EXPECT_EQ(game->dump()["openedURLs"], nlohmann::json::array({"https://example.org/ios/2"})) << "the desktop's link is the iOS one";
  const auto seen = requestsOf(*game);
  const auto redirect = findAction(seen, "redirect_save");
  ASSERT_NE(redirect, nullptr);
  EXPECT_EQ(redirect->field("to_app"), "2");
  EXPECT_EQ(redirect->field("path"), "https://example.org/ios/2");
  // A tap on the veil closes the window, and `cur_app_state` goes back from 2 to 1.
  tapTarget(*game, "showcase", "veil");
  EXPECT_FALSE(showcaseOf(*game)["open"].get<bool>());
  EXPECT_EQ(game->dump()["globals"]["cur_app_state"], 1);
  tapMenuButtonNamed(*game, "stat");
  game->send("wait 800");
  EXPECT_EQ(game->dump()["menu"]["panel"].value("kind", ""), "statistics") << "the closed showcase takes no touch";
}

TEST(Showcase, TheBuiltInListStandsInAndCountsNothing) {
  ServiceProcess service;  // no games published: its empty list is not kept
  // An empty list from a live service and no answer at all must end alike: the five built-in games
  // on one page and no badge.
  for (const std::string& host : {service.mainUrl(), deadServiceUrl()}) {
    Install install;
    auto game = startToMenu(install, host);
    EXPECT_EQ(badgeText(*game), "") << host;
    openShowcase(*game);
    EXPECT_EQ(showcaseOf(*game)["entries"], 5) << host;
    EXPECT_EQ(showcaseOf(*game)["pages"], 1) << host;
    tapTarget(*game, "showcase", "right", 300);
    EXPECT_EQ(showcaseOf(*game)["page"], 1) << "one page: the arrow stops";
  }
}

TEST(Showcase, ARefreshWhileTheIconSpinsDoesNothing) {
  ServiceProcess service;
  Install install;
  publishGames(service, install.documents(), 2);
  auto game = startToMenu(install, service.mainUrl());
  openShowcase(*game);
  EXPECT_EQ(showcaseOf(*game)["entries"], 2);
  // The third game is added after the start, so the showcase can learn of it only through a
  // refresh.
  ASSERT_EQ(service.admin("games add --name-en 'GAME 3'"), "3\n");
  // With the service paused the answer stays out, which holds the refresh in progress long enough
  // for a second tap.
  service.pause();  // the refresh's answer waits
  // The position is looked up anew for each tap. It waits 100 ms and does not settle, as the
  // answer cannot arrive while the service is paused.
  auto tapRefresh = [&] {
    const nlohmann::json shown = showcaseOf(*game);
    for (const auto& t : shown["targets"])
      if (t["name"] == "refresh") game->send("tap " + std::to_string(t["x"].get<double>()) + " " + std::to_string(t["y"].get<double>()));
    game->send("wait 100");
  };
  tapRefresh();
  EXPECT_TRUE(showcaseOf(*game)["refreshing"].get<bool>());
  tapRefresh();
  EXPECT_EQ(showcaseOf(*game)["refreshes"], 1) << "the second tap did nothing";
  // The service has to run again before the settle, which waits for the answer.
  service.resume();
  game->send("settle");
  game->send("wait 100");
  const nlohmann::json shown = showcaseOf(*game);
  EXPECT_FALSE(shown["refreshing"].get<bool>());
  EXPECT_TRUE(shown["open"].get<bool>()) << "drawn again, open at once";
  // The count goes from 2 to 3, so the one refresh that ran did bring the new list.
  EXPECT_EQ(shown["entries"], 3);
}

}  // namespace
}  // namespace plenwick::scenario
