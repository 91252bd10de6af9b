#pragma once
// The loaded image sheets and the sequence table that names every card picture.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/display.h"

namespace plenwick {

struct CardArt {
  std::vector<std::shared_ptr<eng::ImageSheet>> sheets;   // in loading order
  std::map<std::string, std::shared_ptr<eng::ImageSheet>> sheetsByFile;
  std::shared_ptr<const eng::SequenceTable> cardSequence;
  std::shared_ptr<eng::ImageSheet> imageSheetAdv;          // the default sheet of card sprites
  std::shared_ptr<eng::ImageSheet> imageSheetSocial;       // the main menu's buttons

  // Reads every sheet description below assetRoot (pixels load later, when first drawn) and
  // builds the sequence table. Returns the sheets that could not be read.
  std::vector<std::string> load(const std::string& assetRoot);
  // The picture files of the sheets that show these sequences, each once, in the order first
  // named: what a screen of these cards asks to have read ahead. Unknown names add nothing.
  std::vector<std::string> sheetPictures(const std::vector<std::string>& sequenceNames) const;
};

}  // namespace plenwick
