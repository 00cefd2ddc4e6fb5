#pragma once

#include <array>
#include <span>
#include <string_view>

#include "common/cam_set_control_ids.h"
#include "language/language_id.h"

namespace halvo {

using LanguageTexts = std::array<std::u16string_view, kLanguageCount>;

// A control's opening text, one column per language.
struct CamSetTextRow {
  CamSetControlId control;
  LanguageTexts texts;
};

// Whether the dialog has texts for the language; any other keeps the template texts.
bool HasCamSetTexts(LanguageId language);

// Opening texts of every control but the clip-length label, in table order.
std::span<const CamSetTextRow> CamSetOpeningTexts();
std::u16string_view CamSetTitle(LanguageId language);
// The clip-length label (1086) at opening and after a rule relabels it; the two tables
// differ slightly in some languages.
std::u16string_view OpeningClipLengthText(LanguageId language, bool framesPerSecond);
std::u16string_view RelabelClipLengthText(LanguageId language, bool framesPerSecond);
std::array<std::u16string_view, 2> WindowFilmEntries(LanguageId language);
std::array<std::u16string_view, 2> FrameRateModeEntries(LanguageId language);

// The frame-rate mode entries the dialog fills in before it applies a language.
inline constexpr std::array<std::u16string_view, 2> kInitialFrameRateModeEntries{
    u"每秒錄影畫面", u"每禎錄影時間(分/秒)"};

// Messages of the OK command; English in every language.
inline constexpr std::u16string_view kSaveFailedText = u"Save Configure Failed";
inline constexpr std::u16string_view kSaveFailedCaption = u"Warning";
// While the card is formatted; %s is the card's mount point.
inline constexpr const char* kFormattingText = "Formatting the SD card at %s ...";
// A format ran but the card is no longer mounted at its entry: saving there would write into
// an empty folder of the local disk. %s is the drive entry.
inline constexpr const char* kCardGoneText =
    "The settings were not saved: no card is mounted at %s any more. Insert the card, choose it "
    "in the drive list and press OK again.";

}  // namespace halvo
