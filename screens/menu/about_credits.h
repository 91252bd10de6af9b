#pragma once
// What the About panel says. The art and the sounds are the game's own, drawn and synthesised
// by its generator at build time; the names are the maker's.
namespace plenwick::about_credits {

struct Section {
  const char* heading;
  const char* lines[2];  // "" for none
};

inline constexpr Section kSections[3] = {
    {"Design & Artwork", {"Norvane Studio", "Plenwick art generator"}},
    {"Programming", {"Norvane Studio", ""}},
    {"Sound", {"Plenwick sound generator", ""}},
};

// The one sound whose source and licence are named.
inline constexpr const char* kSoundSource = "Card riffle: synthesised by the game's own sound generator";
inline constexpr const char* kSoundLicence = "Released with the game's art under CC0 1.0";

inline constexpr const char* kMakerLogo = "images/norvane.png";  // 640 x 360
inline constexpr double kMakerLogoWidth = 640, kMakerLogoHeight = 360;
inline constexpr const char* kMakerName = "Norvane";
inline constexpr int kFirstYear = 2024;  // the closing line's range ends with the current year

}  // namespace plenwick::about_credits
