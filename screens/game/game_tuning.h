#pragma once
// The game screen's timings and figures, each with its unit and the reason for it. The art's
// own sizes (cards, marks, shadow) are in table_layout.h beside the layout that uses them.
namespace plenwick::tuning {

// ---- the build and the deal, in ms
inline constexpr double kDealDelay = 600;    // from the build to the deal; the shuffle sound opens it
inline constexpr double kDealStagger = 10;   // between the starts of two cards' flights
inline constexpr double kDealFlight = 500;   // one card from the deck spot to its column's base
inline constexpr double kMarksBack = 1000;   // from the deal: the empty-column marks show again
inline constexpr double kFanOut = 1500;      // from the deal: the columns fan out and the record is written

// ---- play, in ms
inline constexpr double kHandlerDelay = 100;        // after a pass, before column cards can be picked up
inline constexpr double kSaveDelay = 100;           // after a move, before the saved game is written
inline constexpr double kTableDoubleTapPass = 400;  // after a table double tap, its closing pass
inline constexpr double kWarnRearm = 1000;          // a second warning within this time is not shown
inline constexpr double kClockTick = 1000;

// ---- card glides by the `animspeed` setting (1, 2, 3), in ms; 0 makes cards jump
inline constexpr double kGlideNormal = 150;
inline constexpr double kGlideFast = 50;
inline constexpr double kGlideInstant = 0;

// ---- leaving by the back key, in ms
inline constexpr double kBackKeyDelay = 100;  // the click is heard before the scene changes
inline constexpr double kBackKeyFade = 400;   // the menu fades in

// ---- the drag shadow
inline constexpr double kShadowShift = 50;      // units the shadow leans away from the centre at the screen's edge
inline constexpr double kShadowOversize = 1.1;  // the shadow is a little wider than the card it lies under

// ---- the hint and the demo (ms, content units)
inline constexpr double kHintGlide = 1500;      // the ghost of the card slides to its target
inline constexpr double kHintFade = 250;        // then fades away
inline constexpr double kHintLift = 1.06;       // the run grows this much while the hint shows
inline constexpr double kHintGhostAlpha = 0.65;
inline constexpr double kHintGlowWidth = 5;     // the gold outline around the run
inline constexpr double kHintMessageMs = 2000;  // a "no hint" message stays this long
inline constexpr double kDemoStep = 300;        // one move of the demo
inline constexpr double kDemoFlourishStep = 40; // the last cards home follow each other quickly
// Winnable deals kept in stock per number of columns and move rule: enough for a few quick new
// games in a row while the next ones are found.
inline constexpr int kWinnableStock = 3;

// ---- the move-limit warning panel (content units, ms)
struct WarningPanelLook {
  double width = 698, height = 119;  // the "images/notification" art
  double belowScreen = 30;           // its centre starts this far below the screen's bottom edge
  double textSize = 22, textWidth = 650, wordSpacing = 8, lineHeight = 30;
  double riseIn = 150, riseOut = 300;  // how far it rises showing, and by the time it is gone
  double fadeMs = 100;                 // each fade, in and out
  double shownMs = 5050;               // from the start of the fade-in to the start of the fade-out
};
inline constexpr WarningPanelLook kWarningPanel{};

}  // namespace plenwick::tuning
