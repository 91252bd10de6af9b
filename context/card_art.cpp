/*
 * Turns the sheet catalogue and the sequence list into loaded sheets and a table that ties each
 * sequence to its sheet. Sheets are kept in catalogue order because sequences and the two named
 * sheets pick them by position. load must run before sheetPictures, which searches that table by
 * name.
 */
#include "context/card_art.h"

#include <algorithm>

#include "card_art/card_sequences.h"
#include "card_art/card_sheets.h"
#include "engine/core/image_sheet.h"

namespace plenwick {

std::vector<std::string> CardArt::load(const std::string& assetRoot) {
  std::vector<std::string> missing;
  sheets.clear();
  sheetsByFile.clear();
  for (const auto& info : art::imageSheets()) {
    std::string error;
    auto sheet = eng::ImageSheet::load(assetRoot, info.file, &error);
    if (!sheet) {
      // an unreadable description still gets a sheet with the catalogue's frame names, so
      // sequences resolve; the picture simply does not draw
      std::vector<eng::SheetFrame> frames;
      for (const auto& f : info.frames) frames.push_back({f, 0, 0, double(info.frameWidth), double(info.frameHeight)});
      sheet = std::make_shared<eng::ImageSheet>(info.file, std::move(frames), info.frameWidth, info.frameHeight);
      missing.push_back(error);
    }
    // A sheet that failed to load still takes its place; leaving it out would shift every later
    // position.
    sheets.push_back(sheet);
    sheetsByFile[info.file] = sheet;
  }
  imageSheetAdv = sheets[art::defaultCardSheet()];
  imageSheetSocial = sheets[art::menuButtonSheet()];

  auto table = std::make_shared<eng::SequenceTable>();
  for (const auto& s : art::cardSequence()) {
    const auto& sheet = sheets[s.sheet];
    // The frame's name decides where the sequence starts; a result of 0 falls back to the listed
    // start number.
    int start = sheet->getFrameIndex(s.frame);
    table->push_back({s.name, sheet, start ? start : s.start, s.count, s.time, s.loopCount});
  }
  cardSequence = table;
  return missing;
}

std::vector<std::string> CardArt::sheetPictures(const std::vector<std::string>& sequenceNames) const {
  std::vector<std::string> files;
  if (!cardSequence) return files;
  for (const std::string& name : sequenceNames) {
    auto it = std::find_if(cardSequence->begin(), cardSequence->end(),
                           [&](const eng::SpriteSequence& s) { return s.name == name; });
    if (it == cardSequence->end() || !it->sheet) continue;
    std::string file = it->sheet->imageFile();
    // Several sequences can share a sheet, so a file already listed is not added again.
    if (std::find(files.begin(), files.end(), file) == files.end()) files.push_back(std::move(file));
  }
  return files;
}

}  // namespace plenwick
