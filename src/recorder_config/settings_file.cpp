/*
 * Turns camera settings into the settings file on the chosen drive and reports the outcome to the
 * user. SaveSettingsFile encodes first. WriteSettingsRecord then checks the target with lstat and
 * passes the bytes to ReplaceFileContents, mapping the step that failed to a status.
 * SaveSettingsFile turns each status into a message; success shows a caption and text in the
 * user's language.
 */
#include "recorder_config/settings_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "common/replace_file.h"
#include "language/text.h"

namespace halvo {
namespace {

struct SuccessMessage {
  std::u16string_view caption;
  std::u16string_view text;
};

// One caption and text per language column, read only through SuccessFor.
constexpr SuccessMessage kSuccessMessages[kLanguageCount] = {
    {u"Camera setting", u"Successful !"}, {u"相機設定", u"設定完成 !"},
    {u"相机设置", u"设置完成 !"},         {u"カメラ設定", u"完了l !"},
    {u"카메라세팅", u"성공 !"},
};

const SuccessMessage& SuccessFor(LanguageId language) {
  const int index = Index(language);
  // An index out of range falls back to entry 0, the English message, instead of reading past the
  // array.
  return kSuccessMessages[index >= 0 && index < kLanguageCount ? index : 0];
}

}  // namespace

std::string SettingsFilePath(std::string_view targetDrive) {
  std::string path(targetDrive);
  // Adds a separator only when one is missing: "/media/card" and "/media/card/" both give
  // "/media/card/settings.ini", and an empty entry gives "/settings.ini".
  if (path.empty() || path.back() != '/') path += '/';
  return path + "settings.ini";
}

RecordWriteResult WriteSettingsRecord(const std::string& path, const SettingsRecord& record) {
  using Status = RecordWriteResult::Status;
  struct stat target {};
  // lstat does not follow links, so a symbolic link at the path is reported as NotRegularFile
  // instead of being written through.
  if (::lstat(path.c_str(), &target) == 0) {
    if (!S_ISREG(target.st_mode)) return {Status::NotRegularFile, 0};
  } else if (errno != ENOENT) {
    return {Status::OpenFailed, errno};
  }
  // Each step at which ReplaceFileContents can stop maps to one status; Done falls through to
  // Written.
  switch (const FileReplaceResult replaced = ReplaceFileContents(path, record); replaced.failedAt) {
    case FileReplaceResult::Step::Create:
      return {Status::OpenFailed, replaced.error};
    case FileReplaceResult::Step::Write:
      return {Status::WriteFailed, replaced.error};
    case FileReplaceResult::Step::Done:
      break;
  }
  return {Status::Written, 0};
}

std::u16string WriteErrorText(const std::string& path, int error) {
  return FromUtf8("Writing " + path + " failed: " + std::strerror(error) + ".");
}

std::u16string NotRegularFileText(const std::string& path) {
  return FromUtf8(path + " is not a regular file; it was left as it is and nothing was written.");
}

std::u16string SaveSuccessCaption(LanguageId language) {
  return std::u16string(SuccessFor(language).caption);
}

std::u16string SaveSuccessText(LanguageId language) {
  return std::u16string(SuccessFor(language).text);
}

bool SaveSettingsFile(const CameraSettings& settings, LanguageId language, Prompts& prompts,
                      const LocalTimeSource& clock) {
  // Encoding first: refused settings must not cost the card its current file.
  const auto record = EncodeSettings(settings, clock);
  if (!record) {
    prompts.ShowMessage(u"The setting is wrong", u"Warning", PromptIcon::Warning);
    return false;
  }
  const std::string path = SettingsFilePath(settings.targetDrive);
  const RecordWriteResult result = settings.targetDrive.empty()
                                       ? RecordWriteResult{RecordWriteResult::Status::OpenFailed}
                                       : WriteSettingsRecord(path, *record);
  switch (result.status) {
    case RecordWriteResult::Status::OpenFailed:
      // Unlike a failed write, this message carries no system text for the cause, since an empty
      // target has no errno.
      prompts.ShowMessage(u"Can not open file", kApplicationName, PromptIcon::None);
      return false;
    case RecordWriteResult::Status::WriteFailed:
      prompts.ShowMessage(WriteErrorText(path, result.error), kApplicationName, PromptIcon::Error);
      return false;
    case RecordWriteResult::Status::NotRegularFile:
      prompts.ShowMessage(NotRegularFileText(path), kApplicationName, PromptIcon::Error);
      return false;
    case RecordWriteResult::Status::Written:
      break;
  }
  // Reached only when the record was written; every failure has already returned false.
  prompts.ShowMessage(SaveSuccessText(language), SaveSuccessCaption(language),
                      PromptIcon::Information);
  return true;
}

}  // namespace halvo
