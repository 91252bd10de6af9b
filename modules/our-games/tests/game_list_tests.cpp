// The showcase's grid, list and cache.
#include <gtest/gtest.h>

#include "engine/data/tests/temp_dir.h"
#include "modules/our-games/game_list.h"

namespace plenwick::our_games {
namespace {

TEST(GameList, EntriesFillRowsOfThreeAndPagesOfSix) {
  struct Case {
    int n, page;
    double x, y;
  } cases[] = {{1, 1, 77, 85}, {3, 1, 457, 85}, {4, 1, 77, 285}, {6, 1, 457, 285}, {7, 2, 625, 85}, {8, 2, 815, 85}};
  for (const auto& c : cases) {
    const GridPlace at = gridPlace(c.n);
    EXPECT_EQ(at.page, c.page) << c.n;
    EXPECT_EQ(at.x, c.x) << c.n;
    EXPECT_EQ(at.y, c.y) << c.n;
  }
  EXPECT_EQ(pageCount(8), 2);
  EXPECT_EQ(pageCount(6), 1);
  EXPECT_EQ(pageCount(0), 1);
}

TEST(GameList, OnlyAnArrayOfObjectsIsCached) {
  eng::testing::TempDir dir;
  ListCache cache(dir.path());
  EXPECT_FALSE(cache.cached());
  for (const char* bad : {"", "[]", "[1]", "{\"id\":1}", "<html>"}) EXPECT_FALSE(cache.save(bad)) << bad;
  EXPECT_FALSE(cache.cached());
  ASSERT_TRUE(cache.save(R"([{"id":7,"name_en":"A","installed":1},{"id":"8","image":"b"}])"));
  ASSERT_TRUE(cache.save(R"([{"id":9}])"));
  auto list = parseList(*cache.cached());
  ASSERT_TRUE(list);
  ASSERT_EQ(list->size(), 1u) << "a save replaces the list";
  EXPECT_EQ((*list)[0].id, "9");
  auto two = parseList(R"([{"id":7,"name_en":"A","installed":1},{"id":"8","image":"b"}])");
  EXPECT_TRUE((*two)[0].installed);
  EXPECT_FALSE((*two)[1].installed);
  EXPECT_EQ(builtInList().size(), 5u);
}

}  // namespace
}  // namespace plenwick::our_games
