#pragma once
// The frame: 60 a second. The virtual clock counts whole frames from zero, so its times never
// drift however long a run goes; the real clock is measured by the window's host.

namespace eng {

inline constexpr int kFramesPerSecond = 60;
inline constexpr double kFrameMs = 1000.0 / kFramesPerSecond;
// The longest step a real-time frame takes (after a stall the app jumps on, it does not race).
inline constexpr double kLongestFrameMs = 100;

// The time of frame n of the virtual clock, in ms.
inline double virtualFrameTime(long long n) { return n * 1000.0 / kFramesPerSecond; }

// How many whole frames let `ms` pass (part of a frame counts as one; 100 ms is 6 frames).
long long framesCovering(double ms);

}  // namespace eng
