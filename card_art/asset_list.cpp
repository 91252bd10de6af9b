/*
 * Builds the list of pictures once, on first use, from one function per area of the program, and
 * answers lookups from it. A name found by `findImage` leads to an `ImageAsset`, whose format and
 * size `imageFile` and `pixelExtent` turn into a file name and a pixel size. The lists live in
 * function-local statics, so they are ready whenever another function asks for them, and
 * references and pointers into them stay valid while the program runs normally.
 */
#include "card_art/asset_list.h"

#include <cmath>

namespace plenwick::art {
namespace {

// The choice between `png` and `jpg` settles more than a label: `imageFile` later takes the
// extension from the format, so an entry made with the wrong helper would name a file that has
// another extension.
void png(std::vector<ImageAsset>& out, std::string name, double w, double h) {
  out.push_back(ImageAsset{std::move(name), ImageFormat::Png, w, h});
}
void jpg(std::vector<ImageAsset>& out, std::string name, double w, double h) {
  out.push_back(ImageAsset{std::move(name), ImageFormat::Jpeg, w, h});
}

// Numbered and suffixed names are put together in loops here; the resulting string must equal the
// one a screen asks for, letter by letter, since `findImage` compares whole names.
void addTableImages(std::vector<ImageAsset>& out) {
  png(out, "images/card-shadow", 197, 268);
  png(out, "images/cards/card-overlay1", 160, 251);
  png(out, "images/cards/card-overlay2", 160, 251);
  png(out, "images/card-placeholder", 123, 191);
  for (const char* suit : {"-spades", "-clubs", "-diamonds", "-hearts"})
    png(out, std::string("images/card-placeholder") + suit, 123, 191);
  // The table backgrounds are S x 1.7779947916666667 by S units, S = 768.
  for (int i = 1; i <= 22; ++i) jpg(out, "images/bg" + std::to_string(i), 1365.5, 768);
  png(out, "images/notification", 698, 119);
  png(out, "images/small-popup-486x335", 486, 335);
  png(out, "images/btn-def", 195, 66);
  for (const char* b : {"btn-menu", "btn-undo", "btn-replay", "btn-new", "btn-hint"})
    png(out, std::string("images/buttons/") + b, 115, 115);
  png(out, "images/time", 20, 19);
  png(out, "images/score", 20, 19);
}

void addWindowImages(std::vector<ImageAsset>& out) {
  // A fractional size is rounded only when pixels are needed: 732.16 units become 732 pixels plain
  // and 1464 at double size, not twice a rounded number that might be one off.
  png(out, "images/about/popup", 732.16, 732.16);
  for (const char* suit : {"bubi", "kresti", "chervi", "piki"})
    png(out, std::string("images/masti-") + suit, 58, 59);
  png(out, "images/about/notification-items-bg", 461, 254);
  png(out, "images/about/point", 27, 31);
  png(out, "images/about/btn-green", 378, 138);
  png(out, "images/about/close-btn", 64, 64);
  png(out, "images/norvane", 640, 360);
}

void addMenuImages(std::vector<ImageAsset>& out) {
  jpg(out, "images/main-menu-bg-hor", 1366, 768);
  // The upright background has the sides of the level one exchanged, 768 x 1366 instead of 1366 x
  // 768.
  jpg(out, "images/main-menu-bg-vert", 768, 1366);
  // The name comes from `titleLogo`, the same function that callers use, so a language added to
  // `logoLanguages` gets its entry here without another edit; its picture must then exist at 667 x
  // 210.
  for (const auto& lang : logoLanguages()) png(out, titleLogo(lang), 667, 210);
  png(out, kSuitRow, 303, 64);
  png(out, "images/main-menu-btn", 298, 103);
  png(out, "images/our-games-btn", 174, 89);
  png(out, "images/games-count-bg", 37, 38);
  png(out, "images/big-popup-918x679", 918, 679);
  png(out, "images/collection-close-btn", 68, 68);
}

void addCollectionImages(std::vector<ImageAsset>& out) {
  jpg(out, "images/collection/bg1", 1366, 768);
  jpg(out, "images/collection/bg2", 1125, 2436);
  png(out, "images/collection/blk-green", 336, 240);
  png(out, "images/collection/blk-def", 336, 240);
  png(out, "images/collection/blk-green-text", 290, 54);
  png(out, "images/collection/blk-def-text", 290, 54);
  // Entered through the shared constant, so the list and the code that uses the constant cannot
  // drift apart in spelling.
  png(out, kBlockCounter, 112, 42);
  png(out, kBlockQuestion, 60, 76);
  png(out, "images/collection/blk-mask", 336, 240);
  png(out, "images/collection/left-btn", 108, 111);
  png(out, "images/collection/right-btn", 108, 111);
  for (int i = 1; i <= 4; ++i) png(out, "images/collection/action-btn-" + std::to_string(i), 112, 118);
  png(out, "images/collection/card-placeholder", 73, 113);
}

void addModuleImages(std::vector<ImageAsset>& out) {
  png(out, "modules/settings/images/back", 33, 54);
  png(out, "modules/settings/images/arrow-to-right", 21, 34);
  png(out, "modules/settings/images/switcher-bg", 108, 64);
  png(out, "modules/settings/images/switcher", 55, 55);
  png(out, "modules/settings/images/locked", 45, 45);
  png(out, "modules/settings/images/galko", 45, 44);

  png(out, "modules/announcement/images/big-window", 891, 686);
  png(out, "modules/announcement/images/button", 205, 73);
  png(out, "modules/announcement/images/not-purchased", 33, 35);
  png(out, "modules/announcement/images/purchased", 33, 35);

  // At 801.6 units wide this window is 802 pixels plain but 1603 at double size, so the larger
  // picture is not exactly twice the smaller.
  png(out, "modules/our-games/images/big-window", 801.6, 618);
  png(out, "modules/our-games/images/galko", 45, 44);
  png(out, "modules/our-games/images/download", 53, 55);
  png(out, "modules/our-games/images/arrow-to-left", 64, 72);
  png(out, "modules/our-games/images/arrow-to-right", 64, 72);
  png(out, "modules/our-games/images/button", 205, 73);
  png(out, kShowcaseRefresh, 64, 64);
  png(out, "modules/our-games/images/norvane-square", 148, 148);
  // `builtInGameIcons` holds bare names; the folder is added here, giving
  // "modules/our-games/games/game1" for the first.
  for (const auto& icon : builtInGameIcons()) png(out, "modules/our-games/games/" + icon, 148, 148);

  png(out, "modules/rategame/ratewindow", 520, 386);

  for (const char* lang : {"en", "ru"}) png(out, std::string("modules/redeem-codes/promocode-") + lang, 160, 164);
  for (int i = 1; i <= 3; ++i) png(out, "modules/redeem-codes/coupon-bg" + std::to_string(i), 432, 631);
  png(out, "modules/redeem-codes/redeem-btn", 270, 109);
  png(out, "modules/redeem-codes/close-btn", 68, 68);
  png(out, "modules/redeem-codes/success-icon", 149, 149);
  png(out, "modules/redeem-codes/unsuccess-icon", 149, 149);
}

void addParticles(std::vector<ImageAsset>& out) {
  png(out, "gfx_particles/fireworks_rocket", 16, 128);
  png(out, "gfx_particles/fireworks_stars", 384, 384);
  png(out, "gfx_particles/fireworks_explosion", 192, 192);
  png(out, "gfx_particles/sparks1", 384, 384);
  png(out, "gfx_particles/fireworks_explosion2", 48, 192);
  png(out, "gfx_particles/smoke3", 256, 256);
}

// The order of the calls is the order of the list. It matters to a lookup only if a name were
// entered twice: `findImage` would then return the earlier entry.
std::vector<ImageAsset> buildImages() {
  std::vector<ImageAsset> out;
  addTableImages(out);
  addWindowImages(out);
  addMenuImages(out);
  addCollectionImages(out);
  addModuleImages(out);
  addParticles(out);
  return out;
}

}  // namespace

// Built on the first call; C++ guarantees that this happens once even if several threads arrive
// together.
const std::vector<ImageAsset>& otherImages() {
  static const std::vector<ImageAsset> images = buildImages();
  return images;
}

// Walks the list from the start and needs the bare name: "images/bg1" is found, "images/bg1.jpg"
// and "images/bg1@2x" give nullptr. The pointer refers into the static list, so the caller must
// not delete it.
const ImageAsset* findImage(std::string_view name) {
  for (const auto& image : otherImages())
    if (image.name == name) return &image;
  return nullptr;
}

std::string imageFile(const ImageAsset& image, std::string_view resolutionSuffix) {
  return image.name + std::string(resolutionSuffix) + (image.format == ImageFormat::Jpeg ? ".jpg" : ".png");
}

// Scales first and rounds afterwards; `lround` takes halves away from zero.
int pixelExtent(double contentUnits, int scale) {
  return static_cast<int>(std::lround(contentUnits * scale));
}

const std::vector<std::string>& soundFiles() {
  static const std::vector<std::string> sounds = {"snd/click.mp3", "snd/deal.mp3", "snd/shuffle.mp3",
                                                  "snd/win.mp3", "snd/collection.mp3", "snd/fireworks_launch.mp3"};
  return sounds;
}

const std::vector<std::string>& logoLanguages() {
  static const std::vector<std::string> langs = {"en", "ru", "ja", "ko", "zh", "pt"};
  return langs;
}

// Looks the language up before building the name, so the match is exact: "pt" gives
// "images/logo-pt", while "pt-BR" or "EN" gives the empty string.
std::string titleLogo(std::string_view lang) {
  for (const auto& l : logoLanguages())
    if (l == lang) return "images/logo-" + l;
  return "";
}

const std::vector<std::string>& builtInGameIcons() {
  static const std::vector<std::string> icons = {"game1", "game2", "game3", "game4", "game5"};
  return icons;
}

}  // namespace plenwick::art
