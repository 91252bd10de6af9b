// The game screen's heaviest moments at 1920 x 1080 pixels: a frame of the victory (every card
// falling, fireworks going) and a frame of a 12-card run following the finger, each with the
// update alone, with OpenGL drawing and with software drawing; one drop that the
// table refuses, which is mostly the re-evaluation pass over all 52 cards; and the resting
// table's clock tick drawn on software.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "app/app_fonts.h"
#include "engine/core/automation.h"
#include "engine/core/runtime.h"
#include "engine/data/preferences.h"
#include "engine/sdl/platform_factory.h"
#include "solver/background_solver.h"
#include "solver/winnable_deal.h"
#include "startup/startup.h"
#include "storage/settings_store.h"

namespace {

namespace fs = std::filesystem;
constexpr double kNoon = 1766491200;

// Card codes are the suit (1 hearts, 2 diamonds, 3 clubs, 4 spades) and the rank (1 the Two ..
// 12 the King, 13 the Ace); a saved record names cards by index.
int indexOf(int suit, int rank) { return (suit - 1) * 13 + rank; }

nlohmann::json pileOf(const std::vector<int>& indexes) {
  nlohmann::json pile = nlohmann::json::array();
  for (std::size_t i = 0; i < indexes.size(); ++i) pile.push_back({indexes[i], i + 1 == indexes.size() ? "opened" : "closed"});
  return pile;
}

// Column 1 holds `column1`, the foundations `foundations`; every other card lies in column 8.
std::string record(const std::vector<int>& column1, const std::array<std::vector<int>, 4>& foundations) {
  std::vector<bool> named(53, false);
  for (int i : column1) named[i] = true;
  for (const auto& f : foundations)
    for (int i : f) named[i] = true;
  std::vector<int> rest;
  for (int i = 1; i <= 52; ++i)
    if (!named[i]) rest.push_back(i);
  nlohmann::json stack = nlohmann::json::array(), stash = nlohmann::json::array();
  for (int c = 0; c < 8; ++c) stack.push_back(pileOf(c == 0 ? column1 : c == 7 ? rest : std::vector<int>{}));
  for (int s = 0; s < 8; ++s) stash.push_back(pileOf(s < 4 ? foundations[s] : std::vector<int>{}));
  return nlohmann::json{{"stack", stack}, {"stash", stash}, {"deck", nlohmann::json::array()},
                        {"deckout", nlohmann::json::array()}, {"time", 60}, {"score", 0}}
      .dump();
}

// The whole app, headless, resumed on a saved table and fanned out.
struct Game {
  fs::path dir;
  std::unique_ptr<eng::Preferences> preferences;
  std::unique_ptr<eng::Platform> platform;
  std::unique_ptr<eng::Runtime> rt;
  std::unique_ptr<plenwick::App> app;
  std::unique_ptr<eng::Automation> automation;

  explicit Game(const std::string& savedGame) {
    dir = fs::temp_directory_path() / ("plenwick-bench-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "docs");
    {
      plenwick::SettingsStore store(dir / "docs", "English");
      store.set("lastGame", savedGame);
      store.set("last_logo", static_cast<std::int64_t>(kNoon - 60));
      store.set("decktype", std::int64_t{3});
    }
    preferences = std::make_unique<eng::Preferences>(dir / "docs" / "preferences.json");
    eng::PlatformOptions o;
    o.headless = true;
    o.assetRoot = PLENWICK_ASSET_DIR;
    o.fonts = plenwick::appFontTable();
    o.pixelWidth = 1920;
    o.pixelHeight = 1080;
    platform = eng::makePlatform(o).valueOr(nullptr);
    eng::DeviceFacts facts;
    facts.pixelWidth = 1920;
    facts.pixelHeight = 1080;
    facts.uiLanguage = "English";
    facts.deviceId = "bench";
    eng::Folders folders;
    folders.documents = (dir / "docs").string();
    folders.caches = (dir / "caches").string();
    folders.temporary = (dir / "tmp").string();
    folders.assets = o.assetRoot;
    rt = std::make_unique<eng::Runtime>(facts, folders, platform->services(), kNoon);
    platform->attach(*rt);
    app = std::make_unique<plenwick::App>(*rt, *preferences);
    app->start();
    automation = std::make_unique<eng::Automation>(*rt, *platform);
    run("wait 2400");
  }
  ~Game() {
    automation.reset();
    app.reset();
    rt.reset();
    platform.reset();
    fs::remove_all(dir);
  }
  void run(const std::string& command) {
    eng::CommandResult r = automation->execute(command);
    if (!r.ok()) throw std::runtime_error(command + ": " + r.error());
  }
  nlohmann::json table() { return app->context().screenDump("table"); }
  nlohmann::json topOfColumn(int column) { return table()["stack"][column - 1].back(); }
};

// "budget%": the measured part of one iteration as a percentage of the 16.7 ms frame budget.
struct BudgetClock {
  double ms = 0;
  template <typename Fn>
  void measure(Fn&& fn) {
    auto start = std::chrono::steady_clock::now();
    fn();
    ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  void report(benchmark::State& state) const {
    if (state.iterations() > 0) state.counters["budget%"] = ms / static_cast<double>(state.iterations()) / eng::kFrameMs * 100.0;
  }
};

// One card short of the win; the last King goes up by a double tap, then the victory runs
// until every card is a falling body.
std::unique_ptr<Game> victoryGame() {
  std::array<std::vector<int>, 4> foundations;
  const int suits[4] = {4, 3, 2, 1};  // foundations 1..4: spades, clubs, diamonds, hearts
  for (int f = 0; f < 4; ++f) {
    foundations[f].push_back(indexOf(suits[f], 13));
    for (int rank = 1; rank <= (f == 3 ? 11 : 12); ++rank) foundations[f].push_back(indexOf(suits[f], rank));
  }
  auto game = std::make_unique<Game>(record({indexOf(1, 12)}, foundations));
  auto king = game->topOfColumn(1);
  game->run("tap " + std::to_string(king["x"].get<double>()) + " " + std::to_string(king["y"].get<double>()) + " 2");
  game->run("wait 16000");
  return game;
}

void victoryFrames(benchmark::State& state, const char* renderer) {
  auto game = victoryGame();
  if (renderer && !game->platform->drawOffscreen(renderer)) {
    state.SkipWithError("this offscreen renderer is not available here");
    return;
  }
  double particles = 0, bodies = 0;
  BudgetClock clock;
  for (auto _ : state) {
    clock.measure([&] {
      game->rt->step();
      if (renderer) game->platform->drawOffscreen(renderer);
    });
    state.PauseTiming();
    auto v = game->table()["victory"];
    particles += v["particles"].get<double>();
    bodies = v["bodies"].get<double>();
    state.ResumeTiming();
  }
  clock.report(state);
  state.counters["particles"] = particles / static_cast<double>(state.iterations());
  state.counters["bodies"] = bodies;
}

void BM_VictoryFrameUpdateOnly(benchmark::State& state) { victoryFrames(state, nullptr); }
BENCHMARK(BM_VictoryFrameUpdateOnly)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(600);

void BM_VictoryFrameWithOpenGLDrawing(benchmark::State& state) { victoryFrames(state, "opengl"); }
BENCHMARK(BM_VictoryFrameWithOpenGLDrawing)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);

void BM_VictoryFrameWithSoftwareDrawing(benchmark::State& state) { victoryFrames(state, "software"); }
BENCHMARK(BM_VictoryFrameWithSoftwareDrawing)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);

// A run of twelve, King of spades down to the Two of diamonds, held by the King and moved
// to and fro.
std::unique_ptr<Game> dragGame() {
  std::vector<int> run;
  for (int rank = 12, k = 0; rank >= 1; --rank, ++k) run.push_back(indexOf(k % 2 ? 1 : 4, rank));  // black, red, ...
  auto game = std::make_unique<Game>(record(run, {}));
  auto kingCard = game->table()["stack"][0][0];
  game->run("touch began " + std::to_string(kingCard["x"].get<double>()) + " " +
            std::to_string(kingCard["y"].get<double>() - 60));
  return game;
}

void dragFrames(benchmark::State& state, const char* renderer) {
  auto game = dragGame();
  if (renderer && !game->platform->drawOffscreen(renderer)) {
    state.SkipWithError("this offscreen renderer is not available here");
    return;
  }
  int frame = 0;
  BudgetClock clock;
  for (auto _ : state) {
    const double x = 600 + 300 * ((frame % 60) / 60.0), y = 300 + 100 * ((frame % 30) / 30.0);
    clock.measure([&] {
      game->rt->touch(eng::Phase::Moved, x, y);
      game->rt->step();
      if (renderer) game->platform->drawOffscreen(renderer);
    });
    ++frame;
  }
  clock.report(state);
  if (game->table()["movingTarget"] != "412") state.SkipWithError("the run was not picked up");
}

// The same frames while the solver's worker searches hard five-column deals without a pause, as
// the background check after a move does: the frame must not pay for it.
void BM_DragTwelveFrameWhileTheSolverWorks(benchmark::State& state) {
  auto game = dragGame();
  plenwick::solver::BackgroundSolver worker;
  std::uint32_t seed = 1;
  int frame = 0;
  BudgetClock clock;
  for (auto _ : state) {
    if (!worker.busy()) worker.check({plenwick::solver::dealtTable(seed++, 5), 5, false});
    while (worker.poll()) {
    }
    const double x = 600 + 300 * ((frame % 60) / 60.0), y = 300 + 100 * ((frame % 30) / 30.0);
    clock.measure([&] {
      game->rt->touch(eng::Phase::Moved, x, y);
      game->rt->step();
    });
    ++frame;
  }
  clock.report(state);
  state.counters["deals_searched"] = seed - 1;
}
BENCHMARK(BM_DragTwelveFrameWhileTheSolverWorks)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_DragTwelveFrameUpdateOnly(benchmark::State& state) { dragFrames(state, nullptr); }
BENCHMARK(BM_DragTwelveFrameUpdateOnly)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_DragTwelveFrameWithOpenGLDrawing(benchmark::State& state) { dragFrames(state, "opengl"); }
BENCHMARK(BM_DragTwelveFrameWithOpenGLDrawing)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DragTwelveFrameWithSoftwareDrawing(benchmark::State& state) { dragFrames(state, "software"); }
BENCHMARK(BM_DragTwelveFrameWithSoftwareDrawing)->Unit(benchmark::kMillisecond)->UseRealTime();

// The resting table, drawn on software once its clock has shown the next second: the frame of
// a tick, with the frames between ticks left out.
void BM_ClockTickWithSoftwareDrawing(benchmark::State& state) {
  auto game = std::make_unique<Game>(record({indexOf(4, 12), indexOf(1, 11)}, {}));
  game->run("wait 1500");
  if (!game->platform->drawOffscreen("software")) {
    state.SkipWithError("the software renderer is not available here");
    return;
  }
  BudgetClock clock;
  for (auto _ : state) {
    state.PauseTiming();
    const std::string before = game->table()["clock_text"].dump();
    game->run("wait 1000");
    if (game->table()["clock_text"].dump() == before) state.SkipWithError("the clock did not tick");
    state.ResumeTiming();
    clock.measure([&] { game->platform->drawOffscreen("software"); });
  }
  clock.report(state);
}
BENCHMARK(BM_ClockTickWithSoftwareDrawing)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(30);

// A top card picked up and put down where it lay: the drop examination finds no target and
// the re-evaluation pass with movement runs over every pile.
void BM_RefusedDropAndRealignPass(benchmark::State& state) {
  std::vector<int> run = {indexOf(4, 12), indexOf(1, 11)};
  auto game = std::make_unique<Game>(record(run, {}));
  game->run("wait 200");
  auto top = game->topOfColumn(8);
  const double x = top["x"].get<double>(), y = top["y"].get<double>();
  BudgetClock clock;
  for (auto _ : state) {
    clock.measure([&] {
      game->rt->touch(eng::Phase::Began, x, y);
      game->rt->touch(eng::Phase::Ended, x, y);
    });
    state.PauseTiming();
    game->run("wait 120");  // the pick-up handlers come back after 100 ms
    state.ResumeTiming();
  }
  clock.report(state);
}
BENCHMARK(BM_RefusedDropAndRealignPass)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
