#pragma once
// Typeface names and the font files that serve them, with the faces that fill in missing glyphs.
#include <map>
#include <string>
#include <vector>

namespace eng {

struct FontFace {
  std::string file;   // below the asset root
  int index = 0;      // face within a collection file
  bool bold = false;  // missing glyphs come from a fallback of the same weight
};

struct FontTable {
  std::map<std::string, FontFace> faces;        // typeface name -> face
  std::string defaultFace;                      // for names the table does not hold
  std::vector<std::string> fallbacks;           // tried in order for a missing glyph
  std::map<std::string, std::string> cjkByLanguage;  // "ja"/"ko"/"zh" -> face name, tried after the fallbacks
  std::string cjkDefault;                       // the CJK face for other languages
  // The same for faces that are not bold; without them the faces above serve every weight.
  std::map<std::string, std::string> cjkRegularByLanguage;
  std::string cjkRegularDefault;
};

}  // namespace eng
