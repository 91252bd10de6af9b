#pragma once
// Every picture outside the card sheets, every sound, with the names the screens load them by.
// Names carry no resolution suffix and no extension; sizes are content units. A picture exists as
// "<name>.<ext>" at its content size and as "<name>@2x.<ext>" at twice that size.
#include <string>
#include <string_view>
#include <vector>

namespace plenwick::art {

enum class ImageFormat { Png, Jpeg };

struct ImageAsset {
  std::string name;  // "images/bg1"
  ImageFormat format = ImageFormat::Png;
  double width = 0;  // content units; a few are fractional ("images/bg1" is 1365.5 wide)
  double height = 0;
};

// All pictures that are not frames of a sheet.
const std::vector<ImageAsset>& otherImages();

// The picture with that name, or nullptr.
const ImageAsset* findImage(std::string_view name);

// "<name><suffix>.png" or ".jpg".
std::string imageFile(const ImageAsset& image, std::string_view resolutionSuffix);

// Pixel extent of a content length at a resolution scale (1 or 2), rounded to the nearest pixel:
// 1365.5 units are 1366 pixels plain and 2731 at double size.
int pixelExtent(double contentUnits, int scale);

// Sound effect files ("snd/click.mp3", ...).
const std::vector<std::string>& soundFiles();

// The interface languages, each with a title logo of the game's name in its script.
const std::vector<std::string>& logoLanguages();
std::string titleLogo(std::string_view lang);  // "images/logo-en"; "" for a language without one

// Pictures whose names the screens choose here because nobody else fixes them.
inline constexpr const char* kSuitRow = "images/masti";                          // 303 x 64, the menu's four suits
inline constexpr const char* kBlockCounter = "images/collection/blk-counter";     // a deck block's counter plate
inline constexpr const char* kBlockQuestion = "images/collection/blk-question";   // a placeholder block's mark
// The small window's (486 x 335) inner gold line stands this far inside its edge: the victory's
// and the statistics' texts, up to 450 units wide, stay inside it.
inline constexpr double kSmallPopupInnerInset = 14;
inline constexpr const char* kShowcaseRefresh = "modules/our-games/images/refresh";  // the showcase's refresh icon

// The five built-in showcase entries' icon base names, under "modules/our-games/games/".
const std::vector<std::string>& builtInGameIcons();

}  // namespace plenwick::art
