#pragma once

#include "common/prompts.h"

namespace halvo {

// Prompts as real message boxes and file dialogs, each owned by the program's window it
// belongs to, so that it shows above that window.
class QtPrompts : public Prompts {
 public:
  void ShowMessage(std::u16string_view text, std::u16string_view caption, PromptIcon icon) override;
  bool AskYesNo(std::u16string_view text, std::u16string_view caption, PromptIcon icon) override;
  std::vector<std::string> ChooseOpenFiles(const FileDialogRequest& request) override;
  std::optional<std::string> ChooseSaveFile(const FileDialogRequest& request) override;
};

}  // namespace halvo
