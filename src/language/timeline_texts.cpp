/*
 * Holds the translations for the card timeline: the go-to-time box, in/out points, clip export,
 * motion-only play and the buttons of their dialogs. TimelineTextFor indexes kTexts first by the
 * TimelineText value and then by Index(language). FilledTimelineText copies such a text and
 * substitutes its %1 and %2 markers. The rows must therefore stay in enumerator order, and each
 * row in LanguageId order.
 */
#include "language/timeline_texts.h"

#include <array>

namespace halvo {
namespace {

using Texts = std::array<std::u16string_view, kLanguageCount>;

// One row per TimelineText, in its order; each row in LanguageId order. The names of the
// searches follow the Motion Search group's own caption in each language.
constexpr std::array<Texts, 23> kTexts{{
    {u"Go to Time", u"跳至時間", u"跳至时间", u"時刻へ移動", u"시간으로 이동"},
    {u"Time (hh:mm:ss):", u"時間 (hh:mm:ss)：", u"时间 (hh:mm:ss)：", u"時刻 (hh:mm:ss):",
     u"시간 (hh:mm:ss):"},
    {u"Date and time (yyyy-mm-dd hh:mm:ss):", u"日期與時間 (yyyy-mm-dd hh:mm:ss)：",
     u"日期和时间 (yyyy-mm-dd hh:mm:ss)：", u"日付と時刻 (yyyy-mm-dd hh:mm:ss):",
     u"날짜와 시간 (yyyy-mm-dd hh:mm:ss):"},
    {u"Type a time as hh:mm:ss, for example 14:30:00.",
     u"請以 hh:mm:ss 格式輸入時間，例如 14:30:00。", u"请以 hh:mm:ss 格式输入时间，例如 14:30:00。",
     u"時刻を hh:mm:ss の形で入力してください (例: 14:30:00)。",
     u"시간을 hh:mm:ss 형식으로 입력하십시오 (예: 14:30:00)."},
    {u"Type a date and time as yyyy-mm-dd hh:mm:ss, for example 2024-05-10 14:30:00.",
     u"請以 yyyy-mm-dd hh:mm:ss 格式輸入日期與時間，例如 2024-05-10 14:30:00。",
     u"请以 yyyy-mm-dd hh:mm:ss 格式输入日期和时间，例如 2024-05-10 14:30:00。",
     u"日付と時刻を yyyy-mm-dd hh:mm:ss の形で入力してください (例: 2024-05-10 14:30:00)。",
     u"날짜와 시간을 yyyy-mm-dd hh:mm:ss 형식으로 입력하십시오 (예: 2024-05-10 14:30:00)."},
    {u"Nothing was recorded at or after that time: the card ends at %1.",
     u"該時間及之後沒有錄影：記憶卡的錄影結束於 %1。",
     u"该时间及之后没有录像：存储卡的录像结束于 %1。",
     u"その時刻以降の録画はありません。カードの録画は %1 に終わります。",
     u"그 시간 이후에는 녹화가 없습니다. 카드의 녹화는 %1에 끝납니다."},
    {u"Nothing was recorded at %1: showing the next clip, from %2.",
     u"%1 沒有錄影：顯示下一個檔案，從 %2 開始。", u"%1 没有录像：显示下一个文件，从 %2 开始。",
     u"%1 の録画はありません。次のクリップを %2 から表示します。",
     u"%1에는 녹화가 없습니다. 다음 파일을 %2부터 표시합니다."},
    {u"Go to Time…", u"跳至時間…", u"跳至时间…", u"時刻へ移動…", u"시간으로 이동…"},
    {u"Set In Point", u"設定起點", u"设置起点", u"開始点を設定", u"시작점 설정"},
    {u"Set Out Point", u"設定終點", u"设置终点", u"終了点を設定", u"끝점 설정"},
    {u"Export Clip…", u"匯出片段…", u"导出片段…", u"クリップを書き出す…", u"클립 내보내기…"},
    {u"Motion Only", u"只播放畫面變動", u"只播放画面变动", u"ﾓｰｼｮﾝのみ再生", u"이동 구간만 재생"},
    {u"Exporting %1…", u"正在匯出 %1…", u"正在导出 %1…", u"%1 を書き出しています…",
     u"%1 내보내는 중…"},
    {u"Set the in point (I) and the out point (O) on the card first.",
     u"請先在記憶卡上設定起點 (I) 與終點 (O)。", u"请先在存储卡上设置起点 (I) 和终点 (O)。",
     u"先にカード上の開始点 (I) と終了点 (O) を設定してください。",
     u"먼저 카드에서 시작점 (I)과 끝점 (O)을 설정하십시오."},
    {u"AVI clips", u"AVI 影片", u"AVI 视频", u"AVI クリップ", u"AVI 클립"},
    {u"%1 already exists. Replace it?", u"%1 已存在。要取代它嗎？", u"%1 已存在。要替换它吗？",
     u"%1 は既にあります。置き換えますか?", u"%1 파일이 이미 있습니다. 바꾸시겠습니까?"},
    {u"%1 is one of the card's clips: choose another name.",
     u"%1 是記憶卡上的檔案之一：請選擇其他名稱。", u"%1 是存储卡上的文件之一：请选择其他名称。",
     u"%1 はカードのクリップです。別の名前を選んでください。",
     u"%1 은(는) 카드의 파일입니다. 다른 이름을 선택하십시오."},
    {u"The clip could not be exported: %1", u"無法匯出片段：%1", u"无法导出片段：%1",
     u"クリップを書き出せませんでした: %1", u"클립을 내보낼 수 없습니다: %1"},
    {u"The clip was exported to %1.", u"片段已匯出至 %1。", u"片段已导出至 %1。",
     u"クリップを %1 に書き出しました。", u"클립을 %1(으)로 내보냈습니다."},
    {u"No motion has been found on this card.", u"記憶卡上沒有找到畫面變動。",
     u"存储卡上没有找到画面变动。", u"このカードには動きが見つかりません。",
     u"이 카드에서 움직임을 찾지 못했습니다."},
    {u"%1 motion", u"%1 次變動", u"%1 次变动", u"動き %1 件", u"움직임 %1건"},
    {u"OK", u"確認", u"确认", u"OK", u"확인"},
    {u"Cancel", u"取消", u"取消", u"キャンセル", u"취소"},
}};
// This only checks that the row count equals the last enumerator plus one; a row moved out of
// order still compiles and shows the wrong text.
static_assert(kTexts.size() == static_cast<size_t>(TimelineText::Cancel) + 1);

}  // namespace

std::u16string_view TimelineTextFor(LanguageId language, TimelineText text) {
  // Both indexes are used without a range check, so text must be a listed enumerator and language
  // a valid LanguageId.
  return kTexts[static_cast<size_t>(text)][Index(language)];
}

std::u16string FilledTimelineText(LanguageId language, TimelineText text, std::u16string_view first,
                                  std::u16string_view second) {
  // The text is copied because the table entries are read-only views.
  std::u16string filled(TimelineTextFor(language, text));
  // Each marker is replaced once, at its first occurrence, and a text without %2 leaves the
  // default empty second unused. Example: BetweenClips in English with "14:30:00" and "14:42:10"
  // gives "Nothing was recorded at 14:30:00: showing the next clip, from 14:42:10."
  for (const auto& [mark, value] : {std::pair{u"%1", first}, std::pair{u"%2", second}}) {
    if (const size_t at = filled.find(mark); at != std::u16string::npos) {
      filled.replace(at, 2, value);
    }
  }
  return filled;
}

}  // namespace halvo
