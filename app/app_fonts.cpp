#include "app/app_fonts.h"

namespace plenwick {

eng::FontTable appFontTable() {
  eng::FontTable t;
  t.faces = {
      {"PTSerif", {"fonts/PTF55F.ttf", 0}},
      {"PTSerifBold", {"fonts/PTF75F.ttf", 0}},
      {"PTSans", {"fonts/PTS55F.ttf", 0}},
      {"PTSansBold", {"fonts/PTS75F.ttf", 0}},
      {"PTSansCaption", {"fonts/PTC55F.ttf", 0}},
      {"PTSansCaptionBold", {"fonts/PTC75F.ttf", 0}},
      // the more-games button's typeface ships as a file name; a heavy sans stands in for it
      {"MachinaBold.ttf", {"fonts/DejaVuSans-Bold.ttf", 0}},
      {"system", {"fonts/DejaVuSans.ttf", 0}},
      {"systemBold", {"fonts/DejaVuSans-Bold.ttf", 0}},
      {"DejaVuSans", {"fonts/DejaVuSans.ttf", 0}},
      // one collection file holds the Japanese, Korean and Chinese faces
      {"NotoSansCJK-ja", {"fonts/NotoSansCJK-Bold.ttc", 0}},
      {"NotoSansCJK-ko", {"fonts/NotoSansCJK-Bold.ttc", 1}},
      {"NotoSansCJK-zh", {"fonts/NotoSansCJK-Bold.ttc", 2}},
  };
  t.defaultFace = "system";
  t.fallbacks = {"DejaVuSans"};  // card suits and other symbols the PT faces lack
  t.cjkByLanguage = {{"ja", "NotoSansCJK-ja"}, {"ko", "NotoSansCJK-ko"}, {"zh", "NotoSansCJK-zh"}};
  t.cjkDefault = "NotoSansCJK-ja";
  return t;
}

}  // namespace plenwick
