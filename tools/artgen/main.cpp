// artgen: draws every picture and synthesises every sound of the game into an asset folder.
//   artgen --out DIR [--only TEXT] [--jobs N]
//   artgen --contact-sheet FILE.png [--only TEXT] [--zoom X] [--scale 1|2] [--jobs N]
//   artgen --cards FILE.png --seq 111,112,maya113 [--scale N]
//   artgen --table FILE.png [--design PREFIX] [--back N] [--bg N] [--landscape] [--overlay 0|1|2]
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "tools/artgen/art_registry.h"
#include "tools/artgen/asset_plan.h"
#include "tools/artgen/contact_sheet.h"
#include "tools/artgen/table_preview.h"

namespace {

// Returns 2, the exit code for a bad command line, so that main can return the call directly; work
// that fails later exits with 1.
int usage() {
  std::cerr << "usage: artgen --out DIR [--only TEXT] [--jobs N]\n"
               "       artgen --contact-sheet FILE.png [--only TEXT] [--zoom X] [--scale 1|2] [--jobs N]\n"
               "       artgen --cards FILE.png --seq NAME,NAME,... [--scale N]\n"
               "       artgen --table FILE.png [--design PREFIX] [--back N] [--bg N] [--landscape] [--overlay 0|1|2]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out, contact, table, strip, only;
  std::vector<std::string> sequences;
  artgen::TablePreview preview;
  double zoom = 1;
  int scale = 1;
  int jobs = artgen::defaultThreadCount();
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the argument after the option and moves i onto it, so the loop does not read it again
    // as an option. A missing value throws and is caught below, where the usage text follows the
    // message.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw std::invalid_argument(arg + " needs a value");
      return argv[++i];
    };
    try {
      if (arg == "--out") out = value();
      else if (arg == "--contact-sheet") contact = value();
      else if (arg == "--only") only = value();
      else if (arg == "--table") table = value();
      else if (arg == "--cards") strip = value();
      else if (arg == "--seq") {
        // Splits at commas. For "111,112" the first pass takes "111" and moves to 4; the second
        // finds no comma, takes "112" up to the end at 7 and moves to 8, which ends the loop.
        // Empty pieces are kept, and a repeated --seq adds to the list.
        std::string list = value();
        for (std::size_t at = 0; at <= list.size();) {
          const std::size_t comma = std::min(list.find(',', at), list.size());
          sequences.push_back(list.substr(at, comma - at));
          at = comma + 1;
        }
      }
      else if (arg == "--design") preview.prefix = value() == "classic" ? "" : argv[i];
      else if (arg == "--back") preview.back = std::stoi(value());
      else if (arg == "--bg") preview.background = std::stoi(value());
      else if (arg == "--landscape") preview.landscape = true;
      else if (arg == "--overlay") preview.overlay = std::stoi(value());
      else if (arg == "--zoom") zoom = std::stod(value());
      else if (arg == "--scale") scale = std::stoi(value());
      else if (arg == "--jobs") jobs = std::stoi(value());
      else return usage();
    } catch (const std::exception& e) {
      // Numbers that std::stoi or std::stod cannot convert or hold end up here too.
      std::cerr << "artgen: " << e.what() << "\n";
      return usage();
    }
  }
  // Each non-empty target counts as 1, so exactly one output mode must be given.
  const int modes = !out.empty() + !contact.empty() + !table.empty() + !strip.empty();
  // Scales above 2 are accepted only for --cards.
  if (modes != 1 || scale < 1 || (scale > 2 && strip.empty())) return usage();
  try {
    // Built only once the command line has been accepted, and inside the try, so its exceptions
    // also end in exit code 1.
    const artgen::ArtRegistry registry = artgen::buildArtRegistry();
    if (!out.empty()) {
      artgen::runJobs(artgen::planAssetJobs(registry, out, only), jobs);
    } else if (!strip.empty()) {
      artgen::writeCardStrip(registry, strip, sequences, scale);
    } else if (!table.empty()) {
      artgen::writeTablePreview(registry, table, preview);
    } else {
      artgen::writeContactSheet(registry, contact, artgen::ContactSheetOptions{only, zoom, scale, jobs});
    }
  } catch (const std::exception& e) {
    std::cerr << "artgen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
