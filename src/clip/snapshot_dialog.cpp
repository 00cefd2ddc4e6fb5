#include "clip/snapshot_dialog.h"

#include <filesystem>

#include "clip/snapshot_paths.h"
#include "clip/snapshot_texts.h"

namespace halvo {

std::optional<std::string> ChooseSnapshotPath(Prompts& prompts) {
  const FileDialogRequest request{
      .title = {},
      .filterText = std::u16string(kSnapshotFileTypeText),
      .filterPattern = "*.jpg",
      .defaultExtension = std::string(kSnapshotDefaultExtension),
      .initialName = {},
      .multiSelect = false,
  };
  const std::optional<std::string> chosen = prompts.ChooseSaveFile(request);
  if (!chosen) return std::nullopt;
  std::string path = WithDefaultExtension(*chosen, kSnapshotDefaultExtension);
  std::error_code ignored;
  if (!std::filesystem::exists(path, ignored) &&
      !prompts.AskYesNo(CreateFileQuestion(path), kApplicationName, PromptIcon::Warning)) {
    return std::nullopt;
  }
  return path;
}

}  // namespace halvo
