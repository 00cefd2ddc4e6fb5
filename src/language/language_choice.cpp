/*
 * Decides the interface language at start-up. SystemLanguageFromLocale turns a locale name into a
 * primary/sub-language pair. StartLanguage prefers a language index kept from an earlier run, and
 * otherwise ChooseLanguage maps the pair to one of the offered languages, with English as the
 * fallback for anything it does not recognise or cannot offer.
 */
#include "language/language_choice.h"

#include <array>

namespace halvo {
namespace {

constexpr uint16_t kPrimaryChinese = 0x04;
constexpr uint16_t kPrimaryJapanese = 0x11;
constexpr uint16_t kPrimaryKorean = 0x12;
constexpr uint16_t kSubTraditional = 1;
constexpr uint16_t kSubSimplified = 2;

struct LocaleLanguage {
  std::string_view prefix;  // language, or language_TERRITORY
  SystemLanguage language;
};

// Longest prefixes first: a territory decides between the Chinese variants.
constexpr std::array kLocaleLanguages{
    LocaleLanguage{"zh_CN", {kPrimaryChinese, kSubSimplified}},
    LocaleLanguage{"zh_SG", {kPrimaryChinese, kSubSimplified}},
    LocaleLanguage{"zh_TW", {kPrimaryChinese, kSubTraditional}},
    LocaleLanguage{"zh_HK", {kPrimaryChinese, 3}},
    LocaleLanguage{"zh_MO", {kPrimaryChinese, 5}},
    LocaleLanguage{"zh", {kPrimaryChinese, 0}},
    LocaleLanguage{"ja", {kPrimaryJapanese, 1}},
    LocaleLanguage{"ko", {kPrimaryKorean, 1}},
    LocaleLanguage{"de", {0x07, 1}},
    LocaleLanguage{"en", {0x09, 1}},
    LocaleLanguage{"fr", {0x0C, 1}},
};

}  // namespace

LanguageId ChooseLanguage(SystemLanguage system, const LanguageAvailability& available) {
  if (system.primary == kPrimaryChinese) {
    // A Chinese system whose sub-language is neither of these, such as the 3 of the "zh_HK" entry,
    // or whose variant is unavailable, gets English rather than the other Chinese variant.
    if (system.sub == kSubSimplified && available.simplifiedChinese)
      return LanguageId::SimplifiedChinese;
    if (system.sub == kSubTraditional && available.traditionalChinese)
      return LanguageId::TraditionalChinese;
    return LanguageId::English;
  }
  if (system.primary == kPrimaryJapanese && available.japanese) return LanguageId::Japanese;
  if (system.primary == kPrimaryKorean && available.korean) return LanguageId::Korean;
  return LanguageId::English;
}

bool IsLanguageAvailable(const LanguageAvailability& available, LanguageId language) {
  switch (language) {
    case LanguageId::English:
      return available.english;
    case LanguageId::TraditionalChinese:
      return available.traditionalChinese;
    case LanguageId::SimplifiedChinese:
      return available.simplifiedChinese;
    case LanguageId::Japanese:
      return available.japanese;
    case LanguageId::Korean:
      return available.korean;
  }
  return false;
}

LanguageId StartLanguage(std::optional<int> kept, SystemLanguage system,
                         const LanguageAvailability& available) {
  // The range check keeps the cast within the enumerators. A negative or too large kept value, or
  // a kept language that is no longer available, falls through to the system's choice.
  if (kept && *kept >= 0 && *kept < kLanguageCount) {
    const auto language = static_cast<LanguageId>(*kept);
    if (IsLanguageAvailable(available, language)) return language;
  }
  return ChooseLanguage(system, available);
}

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
  // Drop ".codeset" and "@modifier".
  locale = locale.substr(0, locale.find_first_of(".@"));
  for (const auto& entry : kLocaleLanguages) {
    if (!locale.starts_with(entry.prefix)) continue;
    const auto rest = locale.substr(entry.prefix.size());
    // Requiring the prefix to end the name or be followed by '_' stops "zh" from matching a name
    // like "zhx". For example, "zh_TW.UTF-8" is cut to "zh_TW", skips the zh_CN and zh_SG entries
    // and matches zh_TW with nothing left, so it gives the traditional sub-language.
    if (rest.empty() || rest.front() == '_') return entry.language;
  }
  // Unlisted names such as "C" give primary 0, which ChooseLanguage turns into English; so do
  // listed entries like "de" whose primary is none of the three it checks.
  return {};
}

}  // namespace halvo
