#pragma once
// The maker's intro: the logo fades in and out over black, then the main menu opens.
#include "context/app_context.h"

namespace plenwick {

// Builds the intro inside the context's intro group and runs it; enters "menu" with
// fromIntro when it ends.
void playIntro(AppContext& app, eng::Group& introGroup);

}  // namespace plenwick
