// The cost of one frame of a busy table: 60 pictures (52 of them slightly turned cards), 10
// texts and 52 running tweens at 1366 x 768 pixels, with the update alone and with drawing; the
// same table with only the top twelve cards moving (a run in flight over cards at rest); and
// the still table drawn again with nothing changed or with one text changed; and whole frames of
// the busy table over a backdrop that reaches past both sides, as a table's background does in a
// portrait window, drawn anew each frame (as on a deal, a turn or a new screen).
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "app/app_fonts.h"
#include "engine/core/runtime.h"
#include "engine/sdl/platform_factory.h"

namespace {

namespace fs = std::filesystem;

// A small asset tree of its own: a card picture and the shipped fonts.
std::string benchAssets() {
  static std::string root = [] {
    fs::path dir = fs::temp_directory_path() / "plenwick-bench-assets";
    fs::create_directories(dir / "images");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 320, 500, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xFFF4F0E6);
    SDL_Rect inner{20, 20, 280, 460};
    SDL_FillRect(s, &inner, 0xFFC0303A);
    IMG_SavePNG(s, (dir / "images/card.png").c_str());
    SDL_FillRect(s, nullptr, 0xFF1E5E3A);
    IMG_SavePNG(s, (dir / "images/felt.png").c_str());
    SDL_FreeSurface(s);
    fs::create_directories(dir / "fonts");
    for (const auto& f : fs::directory_iterator(PLENWICK_ASSET_DIR "/fonts"))
      fs::copy_file(f.path(), dir / "fonts" / f.path().filename(), fs::copy_options::skip_existing);
    return dir.string();
  }();
  return root;
}

struct Table {
  std::unique_ptr<eng::Platform> platform;
  std::unique_ptr<eng::Runtime> rt;
  std::shared_ptr<eng::Image> backdrop;
  std::vector<std::shared_ptr<eng::Image>> cards;
  std::vector<std::shared_ptr<eng::Text>> texts;

  // `backdropWidth`: the felt's width; wider than the screen, it reaches past both sides.
  explicit Table(double backdropWidth = 1366) {
    eng::PlatformOptions o;
    o.headless = true;
    o.assetRoot = benchAssets();
    o.fonts = plenwick::appFontTable();
    o.pixelWidth = 1366;
    o.pixelHeight = 768;
    platform = eng::makePlatform(o).valueOr(nullptr);
    eng::DeviceFacts facts;
    facts.pixelWidth = 1366;
    facts.pixelHeight = 768;
    eng::Folders folders;
    folders.assets = o.assetRoot;
    rt = std::make_unique<eng::Runtime>(facts, folders, platform->services(), 0);
    platform->attach(*rt);
    backdrop = rt->newImageRect(nullptr, "images/felt.png", backdropWidth, 768);
    backdrop->x = 683, backdrop->y = 384;
    for (int i = 0; i < 7; ++i) rt->newImageRect(nullptr, "images/card.png", 123, 191)->x = 100 + i * 150;
    for (int i = 0; i < 52; ++i) {
      auto c = rt->newImageRect(nullptr, "images/card.png", 160, 250);
      c->xScale = c->yScale = 0.5;
      c->x = 100 + (i % 8) * 150;
      c->y = 300 + (i / 8) * 38;
      c->rotation = (i % 5 - 2) * 0.7;
      cards.push_back(c);
    }
    for (int i = 0; i < 10; ++i)
      texts.push_back(rt->newText(nullptr, "Score 1234  Time 12:34", 200 + i * 100, 40 + i * 60, {"PTSerifBold", 22}));
  }

  // Keeps the top `moving` cards' tweens running: each sways between two places.
  void keepTweensRunning(std::size_t moving = 52) {
    for (std::size_t i = cards.size() - moving; i < cards.size(); ++i)
      if (rt->tweens().activeOn(cards[i].get()).empty())
        rt->tweens().to(cards[i], {{eng::Prop::X, cards[i]->x + ((i % 2) ? 30 : -30)}}, {.time = 1000});
  }
};

// "budget%": one frame's wall time as a percentage of the 16.7 ms frame budget.
struct BudgetClock {
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  void report(benchmark::State& state) const {
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (state.iterations() > 0) state.counters["budget%"] = ms / state.iterations() / eng::kFrameMs * 100.0;
  }
};

void BM_FrameUpdateOnly(benchmark::State& state) {
  Table t;
  BudgetClock clock;
  for (auto _ : state) {
    t.keepTweensRunning();
    t.rt->step();
  }
  clock.report(state);
}
BENCHMARK(BM_FrameUpdateOnly)->Unit(benchmark::kMicrosecond)->UseRealTime();

void drawFrames(benchmark::State& state, const char* renderer, std::size_t moving = 52) {
  Table t;
  if (!t.platform->drawOffscreen(renderer)) {
    state.SkipWithError("this offscreen renderer is not available here");
    return;
  }
  BudgetClock clock;
  for (auto _ : state) {
    t.keepTweensRunning(moving);
    t.rt->step();
    t.platform->drawOffscreen(renderer);
  }
  clock.report(state);
}

void BM_FrameWithOpenGLDrawing(benchmark::State& state) { drawFrames(state, "opengl"); }
BENCHMARK(BM_FrameWithOpenGLDrawing)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FrameWithSoftwareDrawing(benchmark::State& state) { drawFrames(state, "software"); }
BENCHMARK(BM_FrameWithSoftwareDrawing)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WholeFrameOverAWideBackdropWithSoftwareDrawing(benchmark::State& state) {
  Table t(1366 * 1.8);
  if (!t.platform->drawOffscreen("software")) {
    state.SkipWithError("the software renderer is not available here");
    return;
  }
  BudgetClock clock;
  int frame = 0;
  for (auto _ : state) {
    t.keepTweensRunning();
    t.backdrop->x = 683 + (frame++ % 2);  // the backdrop moves: nothing of the last frame is kept
    t.rt->step();
    t.platform->drawOffscreen("software");
  }
  clock.report(state);
}
BENCHMARK(BM_WholeFrameOverAWideBackdropWithSoftwareDrawing)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TwelveMovingFrameWithOpenGLDrawing(benchmark::State& state) { drawFrames(state, "opengl", 12); }
BENCHMARK(BM_TwelveMovingFrameWithOpenGLDrawing)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TwelveMovingFrameWithSoftwareDrawing(benchmark::State& state) { drawFrames(state, "software", 12); }
BENCHMARK(BM_TwelveMovingFrameWithSoftwareDrawing)->Unit(benchmark::kMillisecond)->UseRealTime();

// The still table drawn again on software: with nothing changed, or with one text changed
// (a clock's tick), after a first whole frame.
void redrawStill(benchmark::State& state, bool oneTextChanges) {
  Table t;
  if (!t.platform->drawOffscreen("software")) {
    state.SkipWithError("the software renderer is not available here");
    return;
  }
  int tick = 0;
  BudgetClock clock;
  for (auto _ : state) {
    if (oneTextChanges) t.texts[4]->setText("Score 1234  Time 12:" + std::to_string(10 + ++tick % 50));
    t.rt->step();
    t.platform->drawOffscreen("software");
  }
  clock.report(state);
}

void BM_StillFrameNothingChanged(benchmark::State& state) { redrawStill(state, false); }
BENCHMARK(BM_StillFrameNothingChanged)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_StillFrameOneTextChanged(benchmark::State& state) { redrawStill(state, true); }
BENCHMARK(BM_StillFrameOneTextChanged)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
