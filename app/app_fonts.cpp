#include "app/app_fonts.h"

namespace plenwick {

eng::FontTable appFontTable() {
  eng::FontTable t;
  t.faces = {
      {"PTSerif", {"fonts/PTF55F.ttf", 0}},
      {"PTSerifBold", {"fonts/PTF75F.ttf", 0, true}},
      {"PTSans", {"fonts/PTS55F.ttf", 0}},
      {"PTSansBold", {"fonts/PTS75F.ttf", 0, true}},
      {"PTSansCaption", {"fonts/PTC55F.ttf", 0}},
      {"PTSansCaptionBold", {"fonts/PTC75F.ttf", 0, true}},
      // the more-games button's typeface ships as a file name; a heavy sans stands in for it
      {"MachinaBold.ttf", {"fonts/DejaVuSans-Bold.ttf", 0, true}},
      {"system", {"fonts/DejaVuSans.ttf", 0}},
      {"systemBold", {"fonts/DejaVuSans-Bold.ttf", 0, true}},
      {"DejaVuSans", {"fonts/DejaVuSans.ttf", 0}},
      // one collection file holds the Japanese, Korean and Chinese faces of each weight
      {"NotoSansCJK-ja", {"fonts/NotoSansCJK-Bold.ttc", 0, true}},
      {"NotoSansCJK-ko", {"fonts/NotoSansCJK-Bold.ttc", 1, true}},
      {"NotoSansCJK-zh", {"fonts/NotoSansCJK-Bold.ttc", 2, true}},
      {"NotoSansCJK-ja-regular", {"fonts/NotoSansCJK-Regular.ttc", 0}},
      {"NotoSansCJK-ko-regular", {"fonts/NotoSansCJK-Regular.ttc", 1}},
      {"NotoSansCJK-zh-regular", {"fonts/NotoSansCJK-Regular.ttc", 2}},
  };
  t.defaultFace = "system";
  t.fallbacks = {"DejaVuSans"};  // card suits and other symbols the PT faces lack
  // ideographs beside a regular face (the settings screen's rows) are regular too, beside a bold one bold
  t.cjkByLanguage = {{"ja", "NotoSansCJK-ja"}, {"ko", "NotoSansCJK-ko"}, {"zh", "NotoSansCJK-zh"}};
  t.cjkDefault = "NotoSansCJK-ja";
  t.cjkRegularByLanguage = {
      {"ja", "NotoSansCJK-ja-regular"}, {"ko", "NotoSansCJK-ko-regular"}, {"zh", "NotoSansCJK-zh-regular"}};
  t.cjkRegularDefault = "NotoSansCJK-ja-regular";
  return t;
}

}  // namespace plenwick
