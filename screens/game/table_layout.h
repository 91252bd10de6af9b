#pragma once
// Where the table's piles stand and how large its cards are drawn, for a screen shape.
#include <array>
#include <string>

#include "engine/core/device.h"
#include "engine/core/geometry.h"
#include "model/pile.h"

namespace plenwick {

inline constexpr double kCardArtWidth = 160, kCardArtHeight = 250;
inline constexpr double kMarkArtWidth = 123, kMarkArtHeight = 191;
inline constexpr double kShadowArtWidth = 197, kShadowArtHeight = 268;
inline constexpr double kDragSpacing = 38;  // cards on a dragged card follow it this far apart

struct TableScales {
  double card = 0;       // column cards
  double mark = 0;       // empty-pile marks
  double stashCard = 0;  // cards on foundations and in cells
  double stashRow = 0;   // y of the stash row before the top inset
  double columnRow = 0;  // y of the column row before the top inset
};

// The scales and rows of a column count in one orientation; a 3:4 screen (a side of exactly
// 1024 units) draws everything at nine tenths.
TableScales tableScales(int columns, bool landscape, double W, double H);

struct GridInput {
  double W = 768, H = 1024;
  eng::SafeArea insets;          // content units
  std::string layoutName;        // the detected screen layout
  int columns = 8;
  bool fullwidth = false;
  bool lefthanded = false;
  bool upsideDown = false;       // portrait held upside down
};

struct TableGrid {
  TableScales scales;
  std::array<eng::Point, model::kStashSlotCount> slots{};  // stash slots 1..8
  std::array<eng::Point, model::kColumnCount> columns{};   // columns 1..8
  eng::Point deckSpot;
  double raise = 0;                     // the controls stand this much higher
  bool landscape = false;
};

TableGrid calculateGrid(const GridInput& in);

// Distance between the tops of consecutive cards in a column of `cards` cards.
double columnSpacing(int cards, bool compactStack);

// How the table background covers the screen: anchored at its bottom centre at (W/2, H).
struct BackgroundFit {
  double width = 0, height = 0;  // unscaled size
  double scale = 1;
};
BackgroundFit backgroundFit(double W, double H);

}  // namespace plenwick
