/*
 * Checks how the language is picked at start. A locale string maps to a system language, which
 * falls back to English when its language is not listed or not on offer. A kept language index
 * wins only when it names an offered language.
 */
#include "language/language_choice.h"

#include <gtest/gtest.h>

namespace halvo {
namespace {

TEST(LanguageChoice, SystemLanguageTable) {
  struct Case {
    const char* locale;
    LanguageId expected;
  };
  // Only the language and, for Chinese, the region decide the result: Singapore shares the
  // simplified form, while Hong Kong and a bare zh fall back to English, and the encoding suffix
  // makes no difference.
  const Case cases[] = {
      {"zh_CN.UTF-8", LanguageId::SimplifiedChinese},  // Chinese (PRC)
      {"zh_SG.UTF-8", LanguageId::SimplifiedChinese},
      {"zh_TW.UTF-8", LanguageId::TraditionalChinese},  // Chinese (Taiwan)
      {"zh_HK.UTF-8", LanguageId::English},             // Chinese (Hong Kong)
      {"zh", LanguageId::English},
      {"ja_JP.UTF-8", LanguageId::Japanese},
      {"ja", LanguageId::Japanese},
      {"ko_KR.eucKR", LanguageId::Korean},
      {"de_DE.UTF-8", LanguageId::English},
      {"en_US.UTF-8", LanguageId::English},
      {"C", LanguageId::English},
      {"POSIX", LanguageId::English},
      {"", LanguageId::English},
      {"jab_XX", LanguageId::English},  // a language code that only starts like "ja"
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChooseLanguage(SystemLanguageFromLocale(c.locale), {}), c.expected) << c.locale;
  }
}

TEST(LanguageChoice, UnavailableLanguageFallsBackToEnglish) {
  // With only the fourth flag set, every pair tried falls back to English.
  LanguageAvailability none{false, false, false, true, false};
  EXPECT_EQ(ChooseLanguage({0x04, 2}, none), LanguageId::English);
  EXPECT_EQ(ChooseLanguage({0x04, 1}, none), LanguageId::English);
  EXPECT_EQ(ChooseLanguage({0x11, 1}, none), LanguageId::English);
  EXPECT_EQ(ChooseLanguage({0x12, 1}, none), LanguageId::English);
}

TEST(LanguageChoice, AKeptLanguageOnOfferWinsOverTheLocale) {
  const SystemLanguage japanese = SystemLanguageFromLocale("ja_JP.UTF-8");
  EXPECT_EQ(StartLanguage(std::nullopt, japanese, {}), LanguageId::Japanese);
  // A kept 4 names Korean and a kept 0 names English. Seven and -1 name no language, so the
  // locale's Japanese stands, just as it does when Korean is kept but not on offer.
  EXPECT_EQ(StartLanguage(4, japanese, {}), LanguageId::Korean);
  EXPECT_EQ(StartLanguage(0, japanese, {}), LanguageId::English);
  EXPECT_EQ(StartLanguage(7, japanese, {}), LanguageId::Japanese);  // no such language
  EXPECT_EQ(StartLanguage(-1, japanese, {}), LanguageId::Japanese);
  LanguageAvailability noKorean;
  noKorean.korean = false;
  EXPECT_EQ(StartLanguage(4, japanese, noKorean), LanguageId::Japanese);
}

}  // namespace
}  // namespace halvo
