// Glyphs a face lacks come from a fallback of the same weight: ideographs beside a regular Latin
// face are regular, beside a bold one bold.
#include <gtest/gtest.h>

#include <string>

#include "engine/sdl/sdl_text_engine.h"

namespace eng {
namespace {

FontTable twoWeights() {
  FontTable t;
  t.faces["Sans"] = FontFace{"fonts/PTS55F.ttf"};
  t.faces["SansBold"] = FontFace{"fonts/PTS75F.ttf", 0, true};
  t.faces["CjkBold"] = FontFace{"fonts/NotoSansCJK-Bold.ttc", 0, true};
  t.faces["CjkRegular"] = FontFace{"fonts/NotoSansCJK-Regular.ttc", 0};
  t.defaultFace = "Sans";
  t.cjkByLanguage = {{"ja", "CjkBold"}};
  t.cjkDefault = "CjkBold";
  t.cjkRegularByLanguage = {{"ja", "CjkRegular"}};
  t.cjkRegularDefault = "CjkRegular";
  return t;
}

// The faces of the runs of "8列" in the face `font`, in order.
std::string facesOf(const SdlTextEngine& engine, const std::string& font) {
  std::string out;
  for (const TextLine& line : engine.layout("8\u5217", {font, 24}, 24, 0).lines)
    for (const TextRun& run : line.runs) out += (out.empty() ? "" : " ") + run.faceName;
  return out;
}

TEST(TextFallback, IdeographsTakeTheWeightOfTheFaceTheyStandIn) {
  SdlTextEngine engine{PLENWICK_ASSET_DIR, twoWeights()};
  engine.setLanguage("ja");
  EXPECT_EQ(facesOf(engine, "Sans"), "Sans CjkRegular");
  EXPECT_EQ(facesOf(engine, "SansBold"), "SansBold CjkBold");
}

TEST(TextFallback, WithoutRegularFacesTheBoldOnesServeEveryWeight) {
  FontTable t = twoWeights();
  t.cjkRegularByLanguage.clear();
  t.cjkRegularDefault.clear();
  SdlTextEngine engine{PLENWICK_ASSET_DIR, t};
  engine.setLanguage("ko");  // no face of its own: the default one
  EXPECT_EQ(facesOf(engine, "Sans"), "Sans CjkBold");
}

}  // namespace
}  // namespace eng
