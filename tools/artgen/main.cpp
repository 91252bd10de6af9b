// artgen: draws every picture and synthesises every sound of the game into an asset folder.
//   artgen --out DIR [--only TEXT] [--jobs N]
//   artgen --contact-sheet FILE.png [--only TEXT] [--zoom X] [--scale 1|2] [--jobs N]
#include <cstdlib>
#include <iostream>
#include <string>

#include "tools/artgen/art_registry.h"
#include "tools/artgen/asset_plan.h"
#include "tools/artgen/contact_sheet.h"

namespace {

int usage() {
  std::cerr << "usage: artgen --out DIR [--only TEXT] [--jobs N]\n"
               "       artgen --contact-sheet FILE.png [--only TEXT] [--zoom X] [--scale 1|2] [--jobs N]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out, contact, only;
  double zoom = 1;
  int scale = 1;
  int jobs = artgen::defaultThreadCount();
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw std::invalid_argument(arg + " needs a value");
      return argv[++i];
    };
    try {
      if (arg == "--out") out = value();
      else if (arg == "--contact-sheet") contact = value();
      else if (arg == "--only") only = value();
      else if (arg == "--zoom") zoom = std::stod(value());
      else if (arg == "--scale") scale = std::stoi(value());
      else if (arg == "--jobs") jobs = std::stoi(value());
      else return usage();
    } catch (const std::exception& e) {
      std::cerr << "artgen: " << e.what() << "\n";
      return usage();
    }
  }
  if (out.empty() == contact.empty() || (scale != 1 && scale != 2)) return usage();
  try {
    const artgen::ArtRegistry registry = artgen::buildArtRegistry();
    if (!out.empty()) {
      artgen::runJobs(artgen::planAssetJobs(registry, out, only), jobs);
    } else {
      artgen::writeContactSheet(registry, contact, artgen::ContactSheetOptions{only, zoom, scale, jobs});
    }
  } catch (const std::exception& e) {
    std::cerr << "artgen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
