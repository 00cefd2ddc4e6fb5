#include "language/motion_search_texts.h"

#include <array>

namespace halvo {
namespace {

// One entry per language, in LanguageId order; each names the search as its group caption does.
constexpr std::array<std::u16string_view, kLanguageCount> kNoFrameIndexTexts{
    u"This clip has no frame index, so Motion Search cannot be used on it.",
    u"此檔案沒有畫面索引，無法使用畫面搜尋。",
    u"此档案没有画面索引，无法使用画面搜寻。",
    u"このファイルにはフレームの索引がないため、ﾓｰｼｮﾝ検索は使えません。",
    u"이 파일에는 프레임 색인이 없어 이동탐색을 사용할 수 없습니다.",
};

}  // namespace

std::u16string_view NoFrameIndexText(LanguageId language) {
  return kNoFrameIndexTexts[Index(language)];
}

}  // namespace halvo
