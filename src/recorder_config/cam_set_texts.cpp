/*
 * Holds the camera-settings dialog's translated texts as constant tables with one column per
 * language, and hands out views into them. Every per-language lookup goes through Column, which
 * maps a language to its column and falls back to column 0, the English texts, for any language
 * HasCamSetTexts rejects, so no lookup indexes past a row. The opening rows are handed out whole
 * as a span. The clip-length label and the two two-entry lists are resolved to one language's
 * strings on request. Every returned view points into string literals, so it stays valid for the
 * whole run.
 */
#include "recorder_config/cam_set_texts.h"

namespace halvo {
namespace {

using C = CamSetControlId;

// The dialog title, looked up through Column like every other per-language table here.
constexpr LanguageTexts kTitles{u"Camera Setting", u"相機設定", u"相机设置", u"カメラの設定",
                                u"카메라세팅"};

// One row per control whose opening text depends only on the language. The clip-length label has
// no row here because its text also depends on the frame-rate mode and is chosen by ClipLength.
constexpr CamSetTextRow kOpeningTexts[] = {
    {C::CamResolutionLabel,
     {u"CAM resolution", u"相機解析度", u"相机解析度", u"カメラ解像度", u"Cam 해상도"}},
    {C::RecordModeLabel, {u"Record mode", u"錄影模式", u"录像模式", u"録画モード", u"녹화모드"}},
    {C::RecordResolutionLabel,
     {u"Record resolution", u"錄影解析度", u"录影解析度", u"ビデオ解像度", u"녹화 해상도"}},
    {C::BandingFilterGroup,
     {u"Banding Filter", u"日光燈頻率", u"日光灯频率", u"バンドフィルター", u"밴딩필터"}},
    {C::BandingAuto, {u"Auto", u"自動", u"自动", u"自動", u"자동"}},
    {C::LcdLightGroup, {u"LCD light", u"液晶顯示亮度", u"液晶显示亮度", u"LCDライト", u"LCD 명암"}},
    {C::FramePerSecondLabel,
     {u"Frame per second", u"每秒錄影畫面", u"每秒录像祯数", u"フレーム数", u"초당프레임"}},
    {C::VolumeLabel, {u"Mic. Volume", u"麥克風音量", u"麦克风音量", u"マイク音量", u"Mic 볼륨"}},
    {C::Looping, {u"Looping", u"循環錄影", u"循环录影", u"上書き録画", u"루핑"}},
    {C::MuteRecording, {u"Mute-recording", u"靜音錄影", u"静音录像", u"ミュート録画", u"무음녹화"}},
    {C::Timestamp, {u"Timestamp", u"顯示時間", u"显示时间", u"タイムスタンプ", u"타임스탬프"}},
    {C::SystemTimeSetting,
     {u"System time setting", u"重設相機時間", u"重设相机时间", u"時刻の設定", u"시간지정"}},
    {C::RotateRecord, {u"Rotate record", u"旋轉錄影", u"旋转录影", u"回転ビデオ", u"녹화회전"}},
    {C::ScheduleRecord,
     {u"Schedule record", u"行程錄影", u"行程录影", u"トラベルビデオ", u"스케줄 녹화 "}},
    {C::StartLabel,
     {u"Start(H/M):", u"開始(時/分)", u"开始 (时/分)", u"開始 (時/分)", u"시작(시간/분)"}},
    {C::StopLabel,
     {u"Stop(H/M):", u"中止(時/分)", u"中止(时/分)", u"停止 (時/分)", u"정지(시간/분)"}},
    {C::DriveLabel, {u"Flash Drive", u"SD卡位置", u"SD卡位置", u"ﾌﾗｯｼｭﾄﾞﾗｲﾌﾞ", u"플래시드라이브"}},
    {C::LcdMore, {u"More", u"稍強", u"稍强", u"強", u"증대"}},
    {C::LcdMid, {u"Mid", u"適中", u"适中", u"中", u"중간"}},
    {C::LcdLess, {u"Less", u"稍弱", u"稍弱", u"弱", u"줄임"}},
    {C::Ok, {u"OK", u"確認", u"确认", u"OK", u"확인"}},
    {C::Cancel, {u"Cancel", u"取消", u"取消", u"キャンセル", u"취소"}},
    {C::FormatCard,
     {u"Format SD card", u"SD 卡格式化", u"SD 卡格式化", u" SDカード フォーマット",
      u"SD카드 포맷"}},
    {C::ParkingRecord,
     {u"Parking Record", u"停車錄影", u"停车录像", u"パーキングレコード", u"주차녹화"}},
    {C::BacklightOff,
     {u"Backlight OFF", u"螢幕熄滅", u"屏幕熄灭", u"バックライト消灯", u"화면꺼짐"}},
    {C::SensorSettingLabel,
     {u"Sensor Setting", u"錄影環境", u"录像环境", u"センサー設定", u"녹화환경"}},
    {C::IdCodeLabel, {u"ID Code", u"識別登錄碼", u"识别登录码", u"ID コード", u"아이디 코드"}},
    {C::MotionDetection,
     {u"Motion Detection", u"移動偵測", u"移动侦测", u"モーション感知", u"이동탐지"}},
    {C::TvOutLabel,
     {u"TV OUT SYSTEM", u"視頻輸出訊號", u"视频输出讯号", u"ビデオ規格", u"영상 신호 주파수"}},
};

// The clip-length label by frame-rate mode: frames per second first.
struct ClipLengthTexts {
  LanguageTexts framesPerSecond;
  // Text for time-per-frame mode; some columns break it onto a second line with an embedded
  // newline.
  LanguageTexts timePerFrame;
};

// Used when the dialog opens; its English frames-per-second text lacks the space before (M/S) that
// kRelabelClipLength has.
constexpr ClipLengthTexts kOpeningClipLength{
    {u"Time-slip of movie clip(M/S)", u"錄影片段時間 (分/秒)", u"录像片段时间 (分/秒)",
     u"タイムスリップ (分/秒)", u"파일녹화시간 (분/초)"},
    {u"Estimated available recording time (D/H/M)", u"預估可錄影時間\n(日/時/分)",
     u"予想録画時間\n(日/时/分)", u"予想録画時間\n(日/時/分)",
     u"예상 녹화 가능 시간 \n(일/시간/분)"},
};

// Used once a rule relabels the label. ClipLength takes either table, so the caller chooses by the
// moment of the call, not by the language.
constexpr ClipLengthTexts kRelabelClipLength{
    {u"Time-slip of movie clip (M/S)", u"錄影片段時間 (分/秒)", u"录像片段时间 (分/秒)",
     u"タイムスリップ (分/秒)", u"파일녹화시간 (분/초)"},
    {u"Estimated available recording time (D/H/M)", u"預估可錄影時間\n(日/時/分)",
     u"预估可录影时间\n(日/时/分)", u"予想録画時間\n(日/時/分)",
     u"예상 녹화 가능 시간\n(일/시간/분/)"},
};

// Index 0 is the entry with window film and index 1 the entry without, in the order the list shows
// them.
constexpr std::array<LanguageTexts, 2> kWindowFilmEntries{{
    {u"Window Film", u"有隔熱紙", u"有隔热纸", u"窗膜有り", u"윈도우필름 있음"},
    {u"NO Window Film", u"無隔熱紙", u"无隔热纸", u"窗膜無し", u"윈도우필름 없음"},
}};

// Index 0 is frames per second and index 1 time per frame, the same order as the two members of
// ClipLengthTexts.
constexpr std::array<LanguageTexts, 2> kFrameRateModeEntries{{
    {u"Frame per second", u"每秒錄影畫面", u"每秒录像祯数", u"フレーム数", u"초당프레임"},
    {u"Time per Frame (M/S)", u"每禎錄影時間(分/秒)", u"每祯录影时间(分/秒)", u"それぞれの記録時間",
     u"프레임당시간(분/초)"},
}};

// Callers check HasCamSetTexts first; English stands in for anything else.
int Column(LanguageId language) { return HasCamSetTexts(language) ? Index(language) : 0; }

// Picks the mode's row first, then the column. For example, an unsupported language with
// framesPerSecond false yields column 0 of timePerFrame, the English estimate text.
std::u16string_view ClipLength(const ClipLengthTexts& table, LanguageId language,
                               bool framesPerSecond) {
  return (framesPerSecond ? table.framesPerSecond : table.timePerFrame)[Column(language)];
}

std::array<std::u16string_view, 2> Entries(const std::array<LanguageTexts, 2>& table,
                                           LanguageId language) {
  // Both entries come from the same column, so a list never mixes languages; an unsupported
  // language gets both English entries.
  return {table[0][Column(language)], table[1][Column(language)]};
}

}  // namespace

bool HasCamSetTexts(LanguageId language) {
  // True only when Index lies in [0, kLanguageCount), the range every LanguageTexts array can be
  // indexed with; Column depends on this check to stay in bounds.
  return Index(language) >= 0 && Index(language) < kLanguageCount;
}

// The span views the whole static table, so callers walk the rows without copying them.
std::span<const CamSetTextRow> CamSetOpeningTexts() { return kOpeningTexts; }

// An unsupported language gets the English title through Column.
std::u16string_view CamSetTitle(LanguageId language) { return kTitles[Column(language)]; }

std::u16string_view OpeningClipLengthText(LanguageId language, bool framesPerSecond) {
  // Same language fallback as every other lookup; only the table differs from
  // RelabelClipLengthText.
  return ClipLength(kOpeningClipLength, language, framesPerSecond);
}

std::u16string_view RelabelClipLengthText(LanguageId language, bool framesPerSecond) {
  return ClipLength(kRelabelClipLength, language, framesPerSecond);
}

std::array<std::u16string_view, 2> WindowFilmEntries(LanguageId language) {
  return Entries(kWindowFilmEntries, language);
}

std::array<std::u16string_view, 2> FrameRateModeEntries(LanguageId language) {
  return Entries(kFrameRateModeEntries, language);
}

}  // namespace halvo
