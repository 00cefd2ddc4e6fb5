/*
 * Checks that applying a menu model to a bar builds four popups whose actions carry their command
 * both as data and in their object name. It also checks that later models, for any language or
 * availability, reuse the same actions, move the single check mark and update which items are
 * enabled.
 */
#include "language/menu_bar_builder.h"

#include <QMenu>

#include <gtest/gtest.h>

namespace halvo {
namespace {

constexpr LanguageId kLanguages[] = {LanguageId::English, LanguageId::TraditionalChinese,
                                     LanguageId::SimplifiedChinese, LanguageId::Japanese,
                                     LanguageId::Korean};

// Gives the texts of the top-level entries, which are the popup titles.
QStringList Titles(const QMenuBar& bar) {
  QStringList titles;
  for (const QAction* entry : bar.actions()) titles << entry->text();
  return titles;
}

// Searches the whole bar, so a stale check left in any popup is also counted.
QList<QAction*> CheckedActions(const QMenuBar& bar) {
  QList<QAction*> checked;
  for (QAction* action : bar.findChildren<QAction*>()) {
    if (action->isChecked()) checked << action;
  }
  return checked;
}

TEST(MenuBarBuilder, BuildsTheMenuWithCommandsOnTheActions) {
  QMenuBar bar;
  const MenuActions actions = ApplyMenuModel(bar, MenuModelFor(LanguageId::English, {}));
  EXPECT_EQ(Titles(bar), (QStringList{"File", "Options", "Language", "Help"}));
  // Seven File items, three Options, five Language and one About make 16.
  EXPECT_EQ(actions.size(), 16u);
  for (const auto& [command, action] : actions) {
    EXPECT_EQ(action->data().toInt(), static_cast<int>(command));
    EXPECT_EQ(action->objectName(), QStringLiteral("menu_%1").arg(static_cast<int>(command)));
  }
  // The object name lets the About action be found as menu_32797 without using the returned map.
  EXPECT_EQ(bar.findChild<QAction*>(QStringLiteral("menu_32797")), actions.at(MenuCommand::About));
  EXPECT_EQ(actions.at(MenuCommand::About)->text(), QStringLiteral("About Kesto"));
  const QMenu* file = bar.actions().at(0)->menu();
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->actions().back(), actions.at(MenuCommand::Exit));
}

TEST(MenuBarBuilder, SwitchingLanguagesKeepsActionsAndOneCheckMark) {
  QMenuBar bar;
  // The first build's map is the reference: equal pointers after each later apply mean that
  // signals connected once still reach the actions.
  const MenuActions first = ApplyMenuModel(bar, MenuModelFor(LanguageId::English, {}));
  for (LanguageId language : kLanguages) {
    SCOPED_TRACE(Index(language));
    const MenuActions actions = ApplyMenuModel(bar, MenuModelFor(language, {}));
    EXPECT_EQ(actions, first);  // connections made once survive every switch
    EXPECT_EQ(bar.actions().size(), 4);
    const QList<QAction*> checked = CheckedActions(bar);
    ASSERT_EQ(checked.size(), 1);
    EXPECT_EQ(checked.front(), actions.at(LanguageCommand(language)));
  }
  // The loop ends with Korean, so the titles left on the bar are the Korean ones.
  EXPECT_EQ(Titles(bar), (QStringList{u"파일"_qs, u"옵션"_qs, u"언어"_qs, u"도움"_qs}));
}

TEST(MenuBarBuilder, ChoosingTheActiveLanguageAgainKeepsItChecked) {
  QMenuBar bar;
  const MenuActions actions = ApplyMenuModel(bar, MenuModelFor(LanguageId::Japanese, {}));
  QAction* japanese = actions.at(MenuCommand::LanguageJapanese);
  japanese->trigger();  // a checkable action unchecks itself when chosen
  EXPECT_FALSE(japanese->isChecked());
  // Applying the same language again must set the check again rather than treat the model as
  // unchanged.
  ApplyMenuModel(bar, MenuModelFor(LanguageId::Japanese, {}));
  EXPECT_EQ(CheckedActions(bar), QList<QAction*>{japanese});
}

TEST(MenuBarBuilder, UnavailableLanguagesAreGreyed) {
  QMenuBar bar;
  LanguageAvailability available;
  available.korean = false;
  const MenuActions actions = ApplyMenuModel(bar, MenuModelFor(LanguageId::English, available));
  EXPECT_FALSE(actions.at(MenuCommand::LanguageKorean)->isEnabled());
  EXPECT_TRUE(actions.at(MenuCommand::LanguageEnglish)->isEnabled());
  // Applying again with default availability must enable the same Korean action once more.
  ApplyMenuModel(bar, MenuModelFor(LanguageId::English, {}));
  EXPECT_TRUE(actions.at(MenuCommand::LanguageKorean)->isEnabled());
}

}  // namespace
}  // namespace halvo
