#pragma once
// Tells taps from other touches and counts taps that follow each other closely (a double tap
// is the second of two). Fed the phases of one touch at a time, in content units and ms.
namespace eng {

struct TapThresholds {
  double slop = 24;              // content units a finger may wander and still tap
  double multiTapMs = 350;       // from one tap's end to the next's that still counts them together
  double multiTapDistance = 40;  // and how near the next tap must land, content units
};

class TapRecognizer {
 public:
  explicit TapRecognizer(TapThresholds thresholds = {}) : limits_(thresholds) {}

  void began(double x, double y, double now);
  // The tap count when the touch ends as a tap (1, 2, ...), else 0.
  int ended(double x, double y, double now);
  void cancelled() { touching_ = false; }

  double startX() const { return startX_; }
  double startY() const { return startY_; }

 private:
  TapThresholds limits_;
  bool touching_ = false;
  double startX_ = 0, startY_ = 0;
  double lastX_ = 0, lastY_ = 0, lastTime_ = -1e9;
  int count_ = 0;
};

}  // namespace eng
