#pragma once
// The main menu's timings and figures, each with its unit and the reason for it. Sizes of the
// art are content units; the layout that uses them is menu_layout.cpp.
namespace plenwick::menu_tuning {

// ---- the scene, in ms
inline constexpr double kBackKeyArm = 500;       // after the build, the back key starts to act
inline constexpr double kQuitDelay = 500;        // the back key on the bare menu: the click is heard first
inline constexpr double kLanguageCheck = 2000;   // how often the stored language is compared
inline constexpr double kGameFade = 400;         // the start and collection buttons fade to their scene
inline constexpr double kPanelFade = 500;        // the About and statistics panels fade in and out
inline constexpr double kSocialDelay = 300;      // a maker's page opens this long after its press completes
inline constexpr double kAboutDelay = 100;       // "info" opens the About panel this long after its press
inline constexpr double kAnnouncementDelay = 400;  // a waiting announcement shows once the menu is in

// ---- the three main buttons
inline constexpr double kMainButtonWidth = 271.18;
inline constexpr double kMainButtonHeight = 93.73;
inline constexpr double kMainButtonStep = 98;        // between two buttons' centres, times the spacing factor
inline constexpr double kMainLabelSize = 28;         // times the size factor
inline constexpr double kMainLabelMargin = 36;       // a label keeps this much of the button's width free
inline constexpr double kLabelRaise = 3;             // labels sit a little above the art's centre (its shadow is below)

// ---- the title
inline constexpr double kLogoWidth = 667, kLogoHeight = 210;
inline constexpr double kSuitRowWidth = 303, kSuitRowHeight = 64;

// ---- the bottom row
inline constexpr double kSocialCentreX = 193.5;               // the left group's centre
inline constexpr double kSocialOffsets[4] = {-135, -45, 45, 135};
inline constexpr double kRightGroupFromRight = 150.5;         // the right group's centre, from the right edge
inline constexpr double kOurGamesOffset = -132;
inline constexpr double kCupOffset = 90;
inline constexpr double kOurGamesWidth = 174, kOurGamesHeight = 89;
inline constexpr double kOurGamesLabelSize = 28;
inline constexpr double kOurGamesLabelWidth = 150;            // the two-line label stays inside the art
inline constexpr double kRowFromBottomLandscape = 50;
inline constexpr double kRowFromBottomPortrait = 52;          // plus the safe area's bottom inset

// ---- the version text
inline constexpr double kVersionSize = 16;
inline constexpr double kVersionBelowTop = 10;
inline constexpr double kVersionRightMargin = 10;
inline constexpr double kNoticeSize = 18;        // the notice that progress is not being saved
inline constexpr double kNoticeLeftMargin = 12;

// ---- the About panel
inline constexpr double kAboutWidth = 918, kAboutHeight = 679;
inline constexpr double kAboutPortraitScale = 0.8;
inline constexpr double kAboutDim = 0.5;
inline constexpr double kCloseSide = 68;
inline constexpr double kCloseRight = 0.43, kCloseUp = 0.42;  // of the window's width and height

// ---- the statistics panel
inline constexpr double kStatsWidth = 486, kStatsHeight = 335;
inline constexpr double kStatsDim = 0.7;
inline constexpr double kStatsHeadingUp = 120, kStatsHeadingSize = 42;
inline constexpr double kStatsLineUp = 30, kStatsLineLength = 400;
inline constexpr double kStatsColumns[4] = {60, 170, 280, 370};  // from the line's left end
inline constexpr double kStatsCaptionUp = 30, kStatsCaptionSize = 22;
// Neighbouring headings keep this gap, the outer ones this far inside the window's edge.
inline constexpr double kStatsHeadingGap = 16, kStatsHeadingEdge = 36;
inline constexpr double kStatsValueDown = 30, kStatsValueSize = 26;
inline constexpr double kStatsButtonsDown = 90, kStatsButtonsApart = 105;
inline constexpr double kStatsButtonWidth = 195, kStatsButtonHeight = 66;
inline constexpr double kStatsButtonLabelSize = 24;

}  // namespace plenwick::menu_tuning
