#include "language/cut_short_texts.h"

#include <array>
#include <string_view>

namespace halvo {
namespace {

constexpr std::u16string_view kFramesPlace = u"{}";

// One entry per language, in LanguageId order; the frame count takes the place of "{}".
constexpr std::array<std::u16string_view, kLanguageCount> kCutShortTexts{
    u"This clip was cut short: {} frames recovered",
    u"此檔案不完整：已救回 {} 個畫面",
    u"此档案不完整：已救回 {} 个画面",
    u"このファイルは途中で切れています：{} フレームを復元しました",
    u"이 파일은 중간에 잘렸습니다: 프레임 {}개를 복구했습니다",
};

}  // namespace

std::u16string CutShortText(LanguageId language, int64_t framesRecovered) {
  std::u16string text(kCutShortTexts[Index(language)]);
  const std::string digits = std::to_string(framesRecovered);
  text.replace(text.find(kFramesPlace), kFramesPlace.size(),
               std::u16string(digits.begin(), digits.end()));
  return text;
}

}  // namespace halvo
