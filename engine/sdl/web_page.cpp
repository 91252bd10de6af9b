/*
 * Joins the program to the browser page it runs in. Calls from C++ go through small JavaScript
 * bodies that read the page's insets or ask it to fetch, persist or go full screen. Events come
 * back the other way: the page's listeners call exported C functions, which pass them to the
 * stored hooks. Text commands enter through an exported function too and are answered by the
 * stored answerer.
 */
#include "engine/sdl/web_page.h"

#include <emscripten.h>

#include <cstdlib>
#include <utility>

namespace eng::web {

namespace {

// Made at first use and empty until watchPage fills it, which is why the exported functions test a
// hook before calling it.
PageHooks& hooks() {
  static PageHooks h;
  return h;
}

std::function<std::string(const std::string&)>& commandAnswerer() {
  static std::function<std::string(const std::string&)> answer;
  return answer;
}

// clang-format off
EM_JS(double, plenwick_safe_area_inset, (int side), {
  const probe = document.getElementById("safe-area-probe");
  if (!probe) return 0;
  const style = getComputedStyle(probe);
  const names = ["paddingTop", "paddingLeft", "paddingBottom", "paddingRight"];
  return (parseFloat(style[names[side]]) || 0) * (window.devicePixelRatio || 1);
});

// Nothing takes these listeners off again, so a second call would report events twice. Leaving the
// page can fire both visibilitychange and pagehide, so the hidden hook must bear being called
// twice in a row.
EM_JS(void, plenwick_watch_page, (), {
  const hidden = () => _plenwick_page_hidden();
  document.addEventListener("visibilitychange", () => { if (document.visibilityState === "hidden") hidden(); });
  window.addEventListener("pagehide", hidden);
  // a browser starts sound only in the handler of a touch (its end), a click or a key: the first
  // one opens the sound device, each one resumes a sound the browser suspended meanwhile
  const touched = () => {
    _plenwick_page_touched();
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state === "suspended") context.resume();
  };
  for (const type of ["touchend", "mousedown", "keydown"]) window.addEventListener(type, touched, true);
  // one entry of the page's own, so that the browser's back comes here rather than leaving
  history.pushState({plenwick: true}, "");
  window.addEventListener("popstate", () => {
    history.pushState({plenwick: true}, "");
    _plenwick_page_back();
  });
});

// one path a line
EM_JS(char*, plenwick_fetch_assets_for, (const char* suffix), {
  const awaited = Module.plenwickFetchFor ? Module.plenwickFetchFor(UTF8ToString(suffix)) : [];
  return stringToNewUTF8(awaited.join("\n"));
});

EM_JS(void, plenwick_persist_documents, (), {
  if (Module.plenwickPersist) Module.plenwickPersist();
});

// A refused request is caught and dropped, and a browser without the function does nothing.
EM_JS(void, plenwick_toggle_full_screen, (), {
  if (document.fullscreenElement) document.exitFullscreen();
  else if (document.documentElement.requestFullscreen) document.documentElement.requestFullscreen().catch(() => {});
});
// clang-format on

}  // namespace

// The sides go in as 0 top, 1 left, 2 bottom, 3 right. CSS pixels become device pixels: a padding
// of 20 at a ratio of 3 gives 60. Without the probe element the insets are 0.
SafeArea safeAreaPixels() {
  return {plenwick_safe_area_inset(0), plenwick_safe_area_inset(1), plenwick_safe_area_inset(2),
          plenwick_safe_area_inset(3)};
}

void watchPage(PageHooks h) {
  // The hooks are stored before the listeners are set, so the first event already finds them.
  hooks() = std::move(h);
  plenwick_watch_page();
}

std::vector<std::string> fetchAssetsFor(const std::string& suffix) {
  char* lines = plenwick_fetch_assets_for(suffix.c_str());
  std::vector<std::string> paths;
  std::string path;
  for (const char* c = lines; c && *c; ++c) {
    if (*c != '\n') path += *c;
    // A path ends at a newline or at the end of the text, so the last needs no newline: "a\nb"
    // gives a, then b. An empty text gives no paths.
    if (*c == '\n' || c[1] == '\0') paths.push_back(std::exchange(path, {}));
  }
  // The text was allocated for the caller by stringToNewUTF8, so it is freed here once the paths
  // are copied out.
  std::free(lines);
  return paths;
}

void persistDocuments() { plenwick_persist_documents(); }

void toggleFullScreen() { plenwick_toggle_full_screen(); }

void acceptCommands(std::function<std::string(const std::string& line)> answer) {
  commandAnswerer() = std::move(answer);
}

}  // namespace eng::web

// C linkage and EMSCRIPTEN_KEEPALIVE keep this function in the build under the plain name that the
// JavaScript above calls.
extern "C" EMSCRIPTEN_KEEPALIVE void plenwick_page_hidden() {
  if (eng::web::hooks().hidden) eng::web::hooks().hidden();
}

extern "C" EMSCRIPTEN_KEEPALIVE void plenwick_page_touched() {
  if (eng::web::hooks().touched) eng::web::hooks().touched();
}

extern "C" EMSCRIPTEN_KEEPALIVE void plenwick_assets_arrived(const char* path) {
  if (eng::web::hooks().arrived) eng::web::hooks().arrived(path);
}

extern "C" EMSCRIPTEN_KEEPALIVE void plenwick_page_back() {
  if (eng::web::hooks().back) eng::web::hooks().back();
}

// The answer stays valid until the next command.
extern "C" EMSCRIPTEN_KEEPALIVE const char* plenwick_command(const char* line) {
  static std::string answer;
  // Until acceptCommands has been given an answerer, a command gets the fixed error. The line
  // becomes a std::string, so it must not be null.
  answer = eng::web::commandAnswerer() ? eng::web::commandAnswerer()(line) : "{\"ok\":false,\"error\":\"not started\"}";
  return answer.c_str();
}
