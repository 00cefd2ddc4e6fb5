/*
 * Builds the window's menu bar as plain data for one language. Captions come from kMenuTexts, the
 * timeline items and Fit come from the timeline and picture text tables, and the Language pop-up
 * comes from kLanguageItems. That same list also converts between languages and their menu
 * commands in both directions. Every text is a view into a constant table, so a MenuModel can be
 * kept after the call without its texts going stale.
 */
#include "language/menu_model.h"

#include <array>

#include "language/picture_texts.h"
#include "language/timeline_texts.h"

namespace halvo {
namespace {

// One language's menu titles and the captions of items that do not come from the timeline or
// picture texts.
struct MenuTexts {
  std::u16string_view file, open, saveCurrent, exit;
  std::u16string_view options, cameraSettings;
  std::u16string_view language;
  std::u16string_view help, about;
};

// One entry per language, in LanguageId order.
constexpr std::array<MenuTexts, kLanguageCount> kMenuTexts{
    // English
    MenuTexts{u"File", u"Open", u"Save Current", u"Exit", u"Options", u"Camera Settings",
              u"Language", u"Help", u"About Kesto"},
    // TraditionalChinese
    MenuTexts{u"檔案", u"開啟舊檔", u"另存畫面", u"結束", u"選項", u"相機設定", u"語言", u"求助",
              u"關於Kesto"},
    // SimplifiedChinese
    MenuTexts{u"文件", u"打开旧档", u"另存画面", u"退出", u"选项", u"相机设置", u"语言", u"帮助",
              u"关于Kesto"},
    // Japanese
    MenuTexts{u"ファイル", u"開く", u"保存", u"終了", u"オプション", u"カメラ設定", u"言語",
              u"ヘルプ", u"Kestoについて"},
    // Korean
    MenuTexts{u"파일", u"열기", u"다른이름으로저장", u"닫기", u"옵션", u"카메라세팅", u"언어",
              u"도움", u"Kesto에 관하여"},
};

struct LanguageItem {
  LanguageId language;
  MenuCommand command;
  std::u16string_view name;  // the language's own name, the same in every menu
};

// In the order the Language pop-up lists them.
constexpr std::array kLanguageItems{
    LanguageItem{LanguageId::TraditionalChinese, MenuCommand::LanguageTraditionalChinese,
                 u"繁體中文"},
    LanguageItem{LanguageId::SimplifiedChinese, MenuCommand::LanguageSimplifiedChinese,
                 u"简体中文"},
    LanguageItem{LanguageId::English, MenuCommand::LanguageEnglish, u"English"},
    LanguageItem{LanguageId::Japanese, MenuCommand::LanguageJapanese, u"日本語"},
    LanguageItem{LanguageId::Korean, MenuCommand::LanguageKorean, u"한국어"},
};

}  // namespace

MenuModel MenuModelFor(LanguageId language, const LanguageAvailability& available) {
  const MenuTexts& texts = kMenuTexts[Index(language)];
  MenuPopup languages{texts.language, {}};
  for (const auto& item : kLanguageItems) {
    // Every language item is checkable, checked only for the current language and enabled by its
    // availability flag, so an unavailable language stays listed but disabled.
    languages.items.push_back({item.command, item.name, true, item.language == language,
                               IsLanguageAvailable(available, item.language)});
  }
  // Fetches this language's timeline texts for the menu items shared with the card's timeline.
  const auto card = [language](TimelineText text) { return TimelineTextFor(language, text); };
  // Popups go File, Options, Language, Help. MotionOnly and Fit are built checkable but unchecked,
  // and the window sets their check marks.
  return MenuModel{{
      {texts.file,
       {{MenuCommand::Open, texts.open},
        {MenuCommand::SaveCurrent, texts.saveCurrent},
        {MenuCommand::GoToTime, card(TimelineText::GoToTimeItem)},
        {MenuCommand::SetInPoint, card(TimelineText::SetInPointItem)},
        {MenuCommand::SetOutPoint, card(TimelineText::SetOutPointItem)},
        {MenuCommand::ExportClip, card(TimelineText::ExportClipItem)},
        {MenuCommand::Exit, texts.exit}}},
      {texts.options,
       {{MenuCommand::CameraSettings, texts.cameraSettings},
        {MenuCommand::MotionOnly, card(TimelineText::MotionOnlyItem), true},
        {MenuCommand::Fit, FitText(language), true}}},
      languages,
      {texts.help, {{MenuCommand::About, texts.about}}},
  }};
}

MenuCommand LanguageCommand(LanguageId language) {
  for (const auto& item : kLanguageItems) {
    if (item.language == language) return item.command;
  }
  // Reached only for a language missing from kLanguageItems.
  return MenuCommand::LanguageEnglish;
}

std::optional<LanguageId> LanguageForCommand(MenuCommand command) {
  for (const auto& item : kLanguageItems) {
    if (item.command == command) return item.language;
  }
  // Any command that is not a Language item, such as Open, gives nullopt, so callers can tell
  // language switches from other commands.
  return std::nullopt;
}

}  // namespace halvo
