/*
 * Gathers the text lists of the six languages into one table.
 */
#include "l10n/source_texts.h"

namespace plenwick {

SourceTable appTexts() {
  // Static because the returned span only points at it; a local table would leave it dangling.
  static const std::array<LanguageTexts, 6> table = {{
      {"en", englishTexts()},
      {"ru", russianTexts()},
      {"ja", japaneseTexts()},
      {"ko", koreanTexts()},
      {"zh", chineseTexts()},
      {"pt", portugueseTexts()},
  }};
  return table;
}

}  // namespace plenwick
