#include "recorder_config/cam_set_texts.h"

#include <gtest/gtest.h>

#include "language/text.h"
#include "recorder_config/cam_set_model.h"
#include "recorder_config/recording_prompts.h"

namespace halvo {
namespace {

using C = CamSetControlId;

struct Host : CamSetHost {
  CamSetPlayerReading ReadPlayer() override { return player; }
  DriveList RefreshDriveList(LanguageId) override { return {{"/media/me/CARD"}, true}; }
  std::optional<uint64_t> FreeSpaceMegabytes(const std::string&) override { return 1000; }
  CamSetPlayerReading player;
};

// Texts a user sees after opening in each language, and after the relabelling rules ran.
struct LanguageRow {
  LanguageId language;
  std::u16string title, schedule, format, ok, bandingAuto, clipLength, clipLengthAfterRules,
      timePerFrameLabel, timePerFrameEntry, noWindowFilm, drive, tvOut;
};

const LanguageRow kLanguages[] = {
    {LanguageId::English, u"Camera Setting", u"Schedule record", u"Format SD card", u"OK", u"Auto",
     u"Time-slip of movie clip(M/S)", u"Time-slip of movie clip (M/S)",
     u"Estimated available recording time (D/H/M)", u"Time per Frame (M/S)", u"NO Window Film",
     u"Flash Drive", u"TV OUT SYSTEM"},
    {LanguageId::TraditionalChinese, u"相機設定", u"行程錄影", u"SD 卡格式化", u"確認", u"自動",
     u"錄影片段時間 (分/秒)", u"錄影片段時間 (分/秒)", u"預估可錄影時間\n(日/時/分)",
     u"每禎錄影時間(分/秒)", u"無隔熱紙", u"SD卡位置", u"視頻輸出訊號"},
    {LanguageId::SimplifiedChinese, u"相机设置", u"行程录影", u"SD 卡格式化", u"确认", u"自动",
     u"录像片段时间 (分/秒)", u"录像片段时间 (分/秒)", u"预估可录影时间\n(日/时/分)",
     u"每祯录影时间(分/秒)", u"无隔热纸", u"SD卡位置", u"视频输出讯号"},
    {LanguageId::Japanese, u"カメラの設定", u"トラベルビデオ", u" SDカード フォーマット", u"OK",
     u"自動", u"タイムスリップ (分/秒)", u"タイムスリップ (分/秒)", u"予想録画時間\n(日/時/分)",
     u"それぞれの記録時間", u"窗膜無し", u"ﾌﾗｯｼｭﾄﾞﾗｲﾌﾞ", u"ビデオ規格"},
    {LanguageId::Korean, u"카메라세팅", u"스케줄 녹화 ", u"SD카드 포맷", u"확인", u"자동",
     u"파일녹화시간 (분/초)", u"파일녹화시간 (분/초)", u"예상 녹화 가능 시간\n(일/시간/분/)",
     u"프레임당시간(분/초)", u"윈도우필름 없음", u"플래시드라이브", u"영상 신호 주파수"},
};

TEST(CamSetTexts, EveryLanguageOpensAndRelabelsWithItsOwnTexts) {
  for (const LanguageRow& row : kLanguages) {
    SCOPED_TRACE(Index(row.language));
    Host host;
    host.player.languageId = row.language;
    CamSetModel m(host);
    EXPECT_EQ(m.title(), row.title);
    EXPECT_EQ(m.control(C::ScheduleRecord).text, row.schedule);
    EXPECT_EQ(m.control(C::FormatCard).text, row.format);
    EXPECT_EQ(m.control(C::Ok).text, row.ok);
    EXPECT_EQ(m.control(C::BandingAuto).text, row.bandingAuto);
    EXPECT_EQ(m.control(C::DriveLabel).text, row.drive);
    EXPECT_EQ(m.control(C::TvOutLabel).text, row.tvOut);
    EXPECT_EQ(m.control(C::ClipLengthLabel).text, row.clipLength);
    EXPECT_EQ(m.control(C::FrameRateMode).entries.at(1), row.timePerFrameEntry);
    EXPECT_EQ(m.control(C::WindowFilm).entries.at(1), row.noWindowFilm);
    EXPECT_EQ(m.control(C::FrameRateMode).selection, 0);
    // Texts the language tables leave alone keep the template's.
    EXPECT_EQ(m.control(C::Banding60).text, u"60");
    EXPECT_EQ(m.control(C::RecordMode).entries.at(1), u"MPEG4");

    m.Select(C::RecordMode, 1);
    m.Select(C::RecordMode, 0);
    EXPECT_EQ(m.control(C::ClipLengthLabel).text, row.clipLengthAfterRules);
    m.Select(C::FrameRateMode, 1);
    EXPECT_EQ(m.control(C::ClipLengthLabel).text, row.timePerFrameLabel);
  }
}

TEST(CamSetTexts, EveryRowHasAllFiveLanguages) {
  for (const CamSetTextRow& row : CamSetOpeningTexts()) {
    for (std::u16string_view text : row.texts) {
      EXPECT_FALSE(text.empty()) << static_cast<int>(row.control);
    }
  }
  EXPECT_EQ(CamSetOpeningTexts().size(), 29u);
  // The two tables of the clip-length label differ where the originals did.
  EXPECT_EQ(OpeningClipLengthText(LanguageId::Korean, false),
            u"예상 녹화 가능 시간 \n(일/시간/분)");
  EXPECT_EQ(OpeningClipLengthText(LanguageId::SimplifiedChinese, false),
            u"予想録画時間\n(日/时/分)");
}

TEST(CamSetTexts, AnUnknownLanguageKeepsTheTemplateTexts) {
  Host host;
  host.player.languageId = static_cast<LanguageId>(7);
  CamSetModel m(host);
  EXPECT_EQ(m.title(), u"Camera Setting");
  EXPECT_EQ(m.control(C::LcdLightGroup).text, u"LCD Light");
  EXPECT_EQ(m.control(C::ClipLengthLabel).text, u"Time-slice of movie clip");
  EXPECT_EQ(m.control(C::FrameRateMode).entries.at(0), u"每秒錄影畫面");
  m.Select(C::FrameRateMode, 1);
  EXPECT_EQ(m.control(C::ClipLengthLabel).text, u"Time-slice of movie clip");
}

}  // namespace
}  // namespace halvo
