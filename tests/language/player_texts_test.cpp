/*
 * Checks the per-language player texts. Each language gives tooltips to the same fourteen icon
 * buttons and captions to the same five controls in a fixed order, and looking up a control with
 * no entry returns empty. Selected captions, tooltips and status labels must match their tables
 * character for character, and the no-frame-index message must differ in all five languages.
 */
#include "language/player_texts.h"

#include <gtest/gtest.h>

#include "language/motion_search_texts.h"

#include <algorithm>
#include <set>

namespace halvo {
namespace {

constexpr LanguageId kLanguages[] = {LanguageId::English, LanguageId::TraditionalChinese,
                                     LanguageId::SimplifiedChinese, LanguageId::Japanese,
                                     LanguageId::Korean};

TEST(PlayerTexts, EveryLanguageCoversTheSameControls) {
  // Fourteen buttons: a tooltip for any other control, or a missing one, makes the set compare
  // unequal.
  const std::set<ControlId> iconButtons{
      ControlId::BackPlay,   ControlId::Play,         ControlId::Pause,       ControlId::Stop,
      ControlId::Faster,     ControlId::Slower,       ControlId::StepForward, ControlId::StepBack,
      ControlId::Voice,      ControlId::ZoomIn,       ControlId::ZoomOut,     ControlId::SearchBack,
      ControlId::SearchStop, ControlId::SearchForward};
  // Order matters here, because controlTexts is checked entry by entry against this list.
  const ControlId captioned[] = {ControlId::PlayListGroup, ControlId::PreviousFile,
                                 ControlId::NextFile, ControlId::Delete,
                                 ControlId::MotionSearchGroup};
  for (LanguageId language : kLanguages) {
    SCOPED_TRACE(Index(language));
    const PlayerTexts& texts = PlayerTextsFor(language);
    std::set<ControlId> tooltipped;
    for (const auto& tip : texts.tooltips) {
      // Empty text is checked per entry because the set only records which controls have a
      // tooltip.
      EXPECT_FALSE(tip.text.empty());
      tooltipped.insert(tip.control);
    }
    EXPECT_EQ(tooltipped, iconButtons);
    for (size_t i = 0; i < std::size(captioned); ++i) {
      EXPECT_EQ(texts.controlTexts[i].control, captioned[i]);
      EXPECT_FALSE(texts.controlTexts[i].text.empty());
    }
    // PlayList appears in neither list and Play has no caption, so both lookups must return an
    // empty view rather than another entry's text.
    EXPECT_TRUE(TooltipFor(language, ControlId::PlayList).empty());
    EXPECT_TRUE(ControlTextFor(language, ControlId::Play).empty());
  }
}

TEST(PlayerTexts, TextsStandExactlyAsTabled) {
  struct Case {
    LanguageId language;
    ControlId control;
    std::u16string_view caption;
    std::u16string_view tooltip;
  };
  // An empty caption or tooltip in a case means that lookup is skipped, so each case tests one
  // kind of text.
  const Case cases[] = {
      {LanguageId::SimplifiedChinese, ControlId::Delete, u"刪除", {}},  // the traditional form
      {LanguageId::Japanese, ControlId::MotionSearchGroup, u"ﾓｰｼｮﾝ検索", {}},  // half-width
      {LanguageId::Japanese, ControlId::PreviousFile, u"前のフアイル", {}},    // large "ア"
      {LanguageId::Japanese, ControlId::NextFile, u"次のフアイル", {}},
      {LanguageId::Korean, ControlId::Delete, u"정정", {}},
      {LanguageId::English, ControlId::PlayListGroup, u"PlayList", {}},
      {LanguageId::English, ControlId::SearchForward, {}, u"Search Previous"},
      {LanguageId::English, ControlId::Faster, {}, u"Increase Speed"},
      {LanguageId::TraditionalChinese, ControlId::Pause, {}, u"暫停"},
      {LanguageId::SimplifiedChinese, ControlId::Pause, {}, u"暂停"},
      {LanguageId::Japanese, ControlId::Voice, {}, u"音量"},
      {LanguageId::Japanese, ControlId::ZoomOut, {}, u"ズームアウト"},  // hidden button too
      {LanguageId::Korean, ControlId::SearchStop, {}, u"검색중지"},
  };
  for (const auto& c : cases) {
    // Traces by control number, since several cases share a language.
    SCOPED_TRACE(static_cast<int>(c.control));
    if (!c.caption.empty()) {
      EXPECT_EQ(ControlTextFor(c.language, c.control), c.caption);
    }
    if (!c.tooltip.empty()) {
      EXPECT_EQ(TooltipFor(c.language, c.control), c.tooltip);
    }
  }
}

TEST(PlayerTexts, StatusLabelsPerLanguage) {
  const StatusPaneLabels& korean = PlayerTextsFor(LanguageId::Korean).labels;
  // Korean keeps the Latin "FPS:" label, just as English does.
  EXPECT_EQ(korean.frameRateLabel, u"FPS:");
  EXPECT_EQ(korean.recordDateLabel, u"날짜/시간:");
  const StatusPaneLabels& english = PlayerTextsFor(LanguageId::English).labels;
  EXPECT_EQ(english.fileNameLabel, u"File name");
  EXPECT_EQ(english.speedLabel, u"Speed:");
  EXPECT_EQ(english.zoomLabel, u"Zoom:");
  EXPECT_EQ(english.resolutionLabel, u"Resolution:");
  EXPECT_EQ(english.frameRateLabel, u"FPS:");
  EXPECT_EQ(english.recordDateLabel, u"Record date:");
  // The two Chinese forms differ in wording as well as in script, so each one is checked
  // separately.
  EXPECT_EQ(PlayerTextsFor(LanguageId::TraditionalChinese).labels.frameRateLabel, u"拍攝每秒畫面:");
  EXPECT_EQ(PlayerTextsFor(LanguageId::SimplifiedChinese).labels.frameRateLabel, u"拍摄每秒框数:");
  EXPECT_EQ(PlayerTextsFor(LanguageId::Japanese).labels.fileNameLabel, u"ファイル名");
}

TEST(MotionSearchTexts, NoFrameIndexMessageInEveryLanguage) {
  std::set<std::u16string_view> texts;
  // Collecting the messages into a set means a message shared by any two languages drops the count
  // below five.
  for (LanguageId language : kLanguages) texts.insert(NoFrameIndexText(language));
  EXPECT_EQ(texts.size(), std::size(kLanguages));
  EXPECT_FALSE(texts.contains(u""));
  EXPECT_EQ(NoFrameIndexText(LanguageId::English),
            u"This clip has no frame index, so Motion Search cannot be used on it.");
}

}  // namespace
}  // namespace halvo
