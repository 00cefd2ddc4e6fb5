/*
 * Builds the localized, multi-line messages shown when a clip cannot be opened or a folder holds
 * no clips. ClipProblemText picks the reason table for the problem's kind through ReasonOf and
 * fills its %s slot with the problem's detail through Filled. It puts the path on the line above
 * the reason, and for a missing decoder with a known package it adds a line naming the package to
 * install. Every table is indexed by Index(language), so each must keep LanguageId order.
 */
#include "language/clip_problem_texts.h"

#include <array>

#include "language/text.h"

namespace halvo {
namespace {

using Texts = std::array<std::u16string_view, kLanguageCount>;

// In LanguageId order; %s is the detail.
constexpr Texts kNotFound{u"The file does not exist.", u"檔案不存在。", u"文件不存在。",
                          u"ファイルが存在しません。", u"파일이 없습니다."};
constexpr Texts kNotRegularFile{
    u"It is not a regular file (a folder, device or pipe).",
    u"這不是一般檔案（資料夾、裝置或管道）。",
    u"这不是普通文件（文件夹、设备或管道）。",
    u"通常のファイルではありません（フォルダー、デバイス、パイプ）。",
    u"일반 파일이 아닙니다(폴더, 장치 또는 파이프).",
};
constexpr Texts kUnreadable{u"It cannot be read: %s.", u"無法讀取：%s。", u"无法读取：%s。",
                            u"読み込めません: %s。", u"읽을 수 없습니다: %s."};
constexpr Texts kNotAviClip{u"It is not an AVI clip.", u"這不是 AVI 影片檔。",
                            u"这不是 AVI 视频文件。", u"AVI クリップではありません。",
                            u"AVI 동영상이 아닙니다."};
constexpr Texts kMissingDecoder{
    u"A GStreamer plug-in is missing: %s.", u"缺少 GStreamer 外掛程式：%s。",
    u"缺少 GStreamer 插件：%s。",           u"GStreamer のプラグインがありません: %s。",
    u"GStreamer 플러그인이 없습니다: %s.",
};
constexpr Texts kInstallPackage{
    u"Install the Debian package %s.",
    u"請安裝 Debian 套件 %s。",
    u"请安装 Debian 软件包 %s。",
    u"Debian パッケージ %s をインストールしてください。",
    u"Debian 패키지 %s을(를) 설치하십시오.",
};
constexpr Texts kNotPlayable{u"GStreamer cannot play it: %s.", u"GStreamer 無法播放：%s。",
                             u"GStreamer 无法播放：%s。", u"GStreamer で再生できません: %s。",
                             u"GStreamer로 재생할 수 없습니다: %s."};
constexpr Texts kNoClipsInFolder{
    u"There are no AVI clips in this folder.", u"此資料夾中沒有 AVI 影片檔。",
    u"此文件夹中没有 AVI 视频文件。",          u"このフォルダーには AVI クリップがありません。",
    u"이 폴더에는 AVI 동영상이 없습니다.",
};

// Copies the language's entry and replaces only the first "%s" with the detail converted from
// UTF-8. An entry without "%s" comes back unchanged and the detail is dropped, which
// NoClipsInFolderText relies on when it passes an empty one.
std::u16string Filled(const Texts& texts, LanguageId language, std::string_view detail) {
  std::u16string text(texts[Index(language)]);
  if (const size_t at = text.find(u"%s"); at != std::u16string::npos) {
    text.replace(at, 2, FromUtf8(detail));
  }
  return text;
}

const Texts& ReasonOf(ClipProblemKind kind) {
  switch (kind) {
    case ClipProblemKind::NotFound:
      return kNotFound;
    case ClipProblemKind::NotRegularFile:
      return kNotRegularFile;
    case ClipProblemKind::Unreadable:
      return kUnreadable;
    case ClipProblemKind::NotAviClip:
      return kNotAviClip;
    case ClipProblemKind::MissingDecoder:
      return kMissingDecoder;
    case ClipProblemKind::NotPlayable:
      break;
  }
  // Reached for NotPlayable and for any kind value the switch does not list, so every kind still
  // gets a reason text.
  return kNotPlayable;
}

}  // namespace

std::u16string ClipProblemText(LanguageId language, std::string_view path,
                               const ClipProblem& problem) {
  // Appended piece by piece: GCC 12 warns falsely about u"\n" + std::u16string&& at -O3.
  std::u16string text = FromUtf8(path);
  text.append(u"\n").append(Filled(ReasonOf(problem.kind), language, problem.detail));
  // Example in English: path "/media/a.avi", kind MissingDecoder, detail "h264parse" and package
  // "gstreamer1.0-plugins-bad" give three lines: the path, "A GStreamer plug-in is missing:
  // h264parse." and "Install the Debian package gstreamer1.0-plugins-bad.". With an empty package
  // only the first two lines are built.
  if (problem.kind == ClipProblemKind::MissingDecoder && !problem.package.empty()) {
    text.append(u"\n").append(Filled(kInstallPackage, language, problem.package));
  }
  return text;
}

std::u16string NoClipsInFolderText(LanguageId language, std::string_view folder) {
  return FromUtf8(folder) + u"\n" + Filled(kNoClipsInFolder, language, {});
}

}  // namespace halvo
