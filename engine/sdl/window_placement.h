#pragma once
// Where the desktop window opens: the size it asks for, shrunk to fit the desktop's usable
// area at the same aspect, or the place it had when the last run ended (kept in a small file).
#include <optional>
#include <string>

namespace eng {

struct WindowRect {
  int x = 0, y = 0, width = 0, height = 0;
};

// Room kept under the usable area's height for the window manager's title bar (pixels).
inline constexpr int kTitleBarAllowance = 32;

// The window manager's frame around the window's own area, in pixels.
struct FrameBorders {
  int top = 0, left = 0, bottom = 0, right = 0;
};
// Until the window is framed its frame is unknown: room for a title bar is kept above it.
inline constexpr FrameBorders kAssumedFrame{kTitleBarAllowance, 0, 0, 0};

// `wanted` (its size) scaled down, never up, so that it fits `usable` with its frame, the frame
// centred in `usable`; the place of the window's own area (inside the frame).
WindowRect fittedWindow(int wantedWidth, int wantedHeight, const WindowRect& usable,
                        const FrameBorders& frame = kAssumedFrame);

// The remembered place when it still fits `usable` (a window larger than the desktop, or
// lying wholly off it, is not put back); none when the file is missing or unreadable.
std::optional<WindowRect> rememberedWindow(const std::string& path, const WindowRect& usable);
// Keeps the window's place for the next run; a failure is logged, the run goes on.
void rememberWindow(const std::string& path, const WindowRect& place);

}  // namespace eng
