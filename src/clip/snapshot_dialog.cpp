#include "clip/snapshot_dialog.h"

#include <filesystem>

#include "clip/snapshot_paths.h"
#include "clip/snapshot_texts.h"
#include "common/path_rules.h"

namespace halvo {

std::optional<std::string> ChooseSnapshotPath(Prompts& prompts, std::string suggestedPath) {
  FileDialogRequest request{
      .title = {},
      .filterText = std::u16string(kSnapshotFileTypeText),
      .filterPattern = "*.jpg",
      .defaultExtension = std::string(kSnapshotDefaultExtension),
      .initialName = std::move(suggestedPath),
      .initialFolder = {},
      .multiSelect = false,
  };
  for (;;) {
    const std::optional<std::string> chosen = prompts.ChooseSaveFile(request);
    if (!chosen) return std::nullopt;
    std::string path = WithDefaultExtension(*chosen, kSnapshotDefaultExtension);
    std::error_code ignored;
    if (std::filesystem::exists(path, ignored) ||
        prompts.AskYesNo(CreateFileQuestion(path), kApplicationName, PromptIcon::Warning)) {
      return path;
    }
    // Not created: back to the dialog, at the name given, to choose another.
    request.initialName = path;
  }
}

std::string SuggestedSnapshotPath(const std::string& lastSaveFolder, const std::string& clipPath,
                                  int64_t frame) {
  const std::string folder = lastSaveFolder.empty() ? FolderOf(clipPath) : lastSaveFolder;
  return JoinClipPath(folder, FrameImageName(clipPath, frame, kSnapshotDefaultExtension));
}

}  // namespace halvo
