#include "language/key_names.h"

#include <array>

namespace halvo {
namespace {

using Names = std::array<std::u16string_view, kLanguageCount>;

// In LanguageId order. Page Up and Page Down keep their keycap labels, which keyboards of
// every one of these languages print in English.
constexpr Names kSpace{u"Space", u"空白鍵", u"空格键", u"スペース", u"스페이스바"};
constexpr Names kPageUp{u"Page Up", u"Page Up", u"Page Up", u"Page Up", u"Page Up"};
constexpr Names kPageDown{u"Page Down", u"Page Down", u"Page Down", u"Page Down", u"Page Down"};

}  // namespace

std::u16string_view KeyName(LanguageId language, NamedKey key) {
  switch (key) {
    case NamedKey::Space:
      return kSpace[Index(language)];
    case NamedKey::PageUp:
      return kPageUp[Index(language)];
    case NamedKey::PageDown:
      break;
  }
  return kPageDown[Index(language)];
}

}  // namespace halvo
