#pragma once
// What the window backend asks of the web page it runs in (the web build only): the screen's
// safe-area insets, the page being hidden or closed, the browser's back, the player's touches
// (sound starts at the first), the asset packages still on their way, full screen, and writing
// the documents folder through to the browser's storage.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/device.h"

namespace eng::web {

// The insets of env(safe-area-inset-*), in canvas pixels.
SafeArea safeAreaPixels();

struct PageHooks {
  std::function<void()> hidden;  // the tab went to the background or the page is closing
  std::function<void()> back;    // the browser's back (the page keeps one history entry of its own)
  std::function<void(const std::string& path)> arrived;  // the assets under path are here now
  // a touch, a click or a key, in the page's handler of it (where a browser lets sound start)
  std::function<void()> touched;
};
// Called once; the hooks run on the event thread, between frames.
void watchPage(PageHooks hooks);

// Has the page fetch the asset packages a screen drawing the pictures of `suffix` ("" or "@2x")
// needs; returns the asset paths (folders or files) still on their way, each told to the
// `arrived` hook when it is here.
std::vector<std::string> fetchAssetsFor(const std::string& suffix);

// Copies the documents folder's changes to IndexedDB; one copy at a time, and a change made
// while one runs is copied by the next.
void persistDocuments();

void toggleFullScreen();

// The page's script runs automation commands through plenwick.command(line) (and reads the
// dump through plenwick.dump()); each gets its one-line JSON answer.
void acceptCommands(std::function<std::string(const std::string& line)> answer);

}  // namespace eng::web
