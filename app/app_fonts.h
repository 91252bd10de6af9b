#pragma once
// The typefaces the app names and the font files (copied into the asset tree) that serve them.
#include "engine/core/font_table.h"

namespace plenwick {

eng::FontTable appFontTable();

}  // namespace plenwick
