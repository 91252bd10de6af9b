#include "storage/language_detection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::vector<std::string> kOffered{"en", "ru", "ja", "ko", "zh", "pt"};

struct LanguageCase {
  const char* ui;
  const char* code;
};

// Names of the table, codes cut to two bytes, and languages the app does not offer.
const LanguageCase kCases[] = {
    {"русский", "ru"},   {"Русский", "ru"},    {"Беларуская", "ru"}, {"українська", "ru"},
    {"Українська", "ru"}, {"uk", "ru"},        {"be", "ru"},
    {"english", "en"},   {"English", "en"},
    {"日本語", "ja"},    {"한국어", "ko"},
    {"中文", "zh"},      {"zh_CN", "zh"},      {"zh-Hans", "zh"},    {"zh-Hant", "zh"},
    {"português", "pt"}, {"Português", "pt"},  {"pt-BR", "pt"},      {"pt_PT", "pt"},
    {"en-GB", "en"},     {"ru-RU", "ru"},      {"ja-JP", "ja"},      {"ko", "ko"},
    // Known names of languages the app does not offer fall back to English.
    {"français", "en"},  {"Deutsch", "en"},    {"Türkçe", "en"},     {"español", "en"},
    {"čeština", "en"},   {"Svenska", "en"},
    {"es", "en"},        {"de-AT", "en"},
    // Comparison is exact: a name in other case is not in the table, and its first two bytes
    // are no code.
    {"РУССКИЙ", "en"},   {"ENGLISH", "en"},    {"EN", "en"},         {"Portuguese", "en"},
    // "uk" and "be" are Russian only as whole values; with a region they are cut and dropped.
    {"uk-UA", "en"},
    {"", "en"},          {"r", "en"},
};

class StorageDetectLanguage : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(StorageDetectLanguage, MapsTheInterfaceLanguage) {
  EXPECT_EQ(plenwick::detectLanguage(GetParam().ui, kOffered), GetParam().code) << GetParam().ui;
}

INSTANTIATE_TEST_SUITE_P(Table, StorageDetectLanguage, ::testing::ValuesIn(kCases));

TEST(StorageDetectLanguageList, TheOfferedListDecidesWhatSurvives) {
  EXPECT_EQ(plenwick::detectLanguage("Français", {"en", "fr"}), "fr");
  EXPECT_EQ(plenwick::detectLanguage("es-MX", {"en", "es"}), "es");
  EXPECT_EQ(plenwick::detectLanguage("Русский", {"en"}), "en");
}

}  // namespace
