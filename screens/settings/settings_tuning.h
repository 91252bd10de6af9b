#pragma once
// The settings screen's figures: sizes in content units, times in ms.
namespace plenwick::settings_tuning {

// ---- geometry
inline constexpr double kHeaderHeight = 103;
inline constexpr double kBandHeight = 64;  // a group's title band
inline constexpr double kRowHeight = 102;  // an entry or a choice
inline constexpr double kSideMargin = 30;  // texts and right-hand pictures keep off the edges
inline constexpr double kBackArrowW = 33, kBackArrowH = 54;
inline constexpr double kBackArrowX = 40;  // centre of the header's back arrow
inline constexpr double kArrowW = 21, kArrowH = 34;
inline constexpr double kTrackW = 108, kTrackH = 64;
inline constexpr double kKnobSize = 55;
inline constexpr double kKnobOnFromRight = 32;   // knob centre left of the track's right edge, on
inline constexpr double kKnobOffFromRight = 76;  // and off: the knob slides 44 units between them
inline constexpr double kLockSize = 45;
inline constexpr double kTickW = 45, kTickH = 44;
inline constexpr double kLineWidth = 2;
// A choice's picture stands left of the tick and lock column, which is this wide.
inline constexpr double kMarkColumn = 60;
inline constexpr double kPictureGap = 20;
inline constexpr double kPictureHeight = 96;  // a file picture is fitted to this height

// ---- text sizes
inline constexpr double kHeaderTextSize = 40;
inline constexpr double kBandTextSize = 26;
inline constexpr double kTitleTextSize = 34;
inline constexpr double kValueTextSize = 26;
// A title with a value under it sits this far above the row's middle, the value as far below.
inline constexpr double kTwoLineOffset = 17;

// ---- card pictures: card sprites lie on their side at 0.6 of their size
inline constexpr double kCardPictureRotation = 90;
inline constexpr double kCardPictureScale = 0.6;

// ---- opacities
inline constexpr double kLockedEntryAlpha = 0.5;
inline constexpr double kLockedChoiceAlpha = 0.4;
inline constexpr double kCoverAlpha = 0.6;    // the menu dims behind the sliding screen
inline constexpr double kHighlightAlpha = 1;  // the row flash, in the separator's colour

// ---- times
inline constexpr double kSlideMs = 400;       // in, out and between the pages
inline constexpr double kLeaveDelayMs = 100;  // the header's tap shows before the screen leaves
inline constexpr double kFlashMs = 100;       // each way
inline constexpr double kKnobSlideMs = 100;
inline constexpr double kBackAfterChoiceMs = 200;  // the tick shows on its new row first

// ---- the list
inline constexpr double kListFriction = 0.2;    // a flick barely coasts: rows stay readable
inline constexpr double kHandOverDistance = 5;  // a touch moving further scrolls instead

}  // namespace plenwick::settings_tuning
