/*
 * Runs the Save Current dialog until the user confirms a path or cancels, and builds the suggested
 * path from a folder, the clip's name and a frame number.
 */
#include "clip/snapshot_dialog.h"

#include <filesystem>

#include "clip/snapshot_paths.h"
#include "clip/snapshot_texts.h"
#include "common/path_rules.h"
#include "language/picture_texts.h"

namespace halvo {

std::optional<std::string> ChooseSnapshotPath(Prompts& prompts, LanguageId language,
                                              std::string suggestedPath) {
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
    // The extension is added only when the name has no dot, so "shot.png" stays as typed.
    std::string path = WithDefaultExtension(*chosen, kSnapshotDefaultExtension);
    std::error_code ignored;
    // If the existence check fails, exists returns false, so the create question is asked.
    const std::u16string question = std::filesystem::exists(path, ignored)
                                        ? ReplaceFileQuestion(language, path)
                                        : CreateFileQuestion(path);
    if (prompts.AskYesNo(question, kApplicationName, PromptIcon::Warning)) return path;
    // Not created or replaced: back to the dialog, at the name given, to choose another.
    request.initialName = path;
  }
}

std::string SuggestedSnapshotPath(const std::string& folder, const std::string& clipPath,
                                  int64_t frame) {
  // For clip "drive.avi" and frame 42, this gives "drive_000042.jpg" inside the folder.
  return JoinClipPath(folder, FrameImageName(clipPath, frame, kSnapshotDefaultExtension));
}

}  // namespace halvo
