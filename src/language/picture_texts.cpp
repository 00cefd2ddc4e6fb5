#include "language/picture_texts.h"

#include <array>

#include "language/text.h"

namespace halvo {
namespace {

// One entry per language, in LanguageId order.
constexpr std::array<std::u16string_view, kLanguageCount> kFitTexts{
    u"Fit", u"符合視窗", u"适合窗口", u"フィット", u"창에 맞춤",
};

// The path goes before the question, on a line of its own.
constexpr std::array<std::u16string_view, kLanguageCount> kReplaceQuestions{
    u"already exists. Replace it?",
    u"已存在。要取代它嗎？",
    u"已存在。要替换它吗？",
    u"は既に存在します。置き換えますか？",
    u"파일이 이미 있습니다. 바꾸시겠습니까?",
};

}  // namespace

std::u16string_view FitText(LanguageId language) { return kFitTexts[Index(language)]; }

std::u16string ReplaceFileQuestion(LanguageId language, std::string_view path) {
  return FromUtf8(path) + u"\n" + std::u16string(kReplaceQuestions[Index(language)]);
}

}  // namespace halvo
