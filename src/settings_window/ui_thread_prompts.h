#pragma once

#include <QObject>
#include <functional>

#include "common/prompts.h"

namespace halvo {

// Prompts for work running off the user-interface thread: each question or message is shown
// by the wrapped prompts on the thread of `ui`, and the calling thread waits for the answer.
class UiThreadPrompts : public Prompts {
 public:
  UiThreadPrompts(Prompts& target, QObject& ui) : target_(target), ui_(ui) {}

  void ShowMessage(std::u16string_view text, std::u16string_view caption, PromptIcon icon) override;
  bool AskYesNo(std::u16string_view text, std::u16string_view caption, PromptIcon icon) override;
  std::vector<std::string> ChooseOpenFiles(const FileDialogRequest& request) override;
  std::optional<std::string> ChooseSaveFile(const FileDialogRequest& request) override;

 private:
  void OnUiThread(const std::function<void()>& call);

  Prompts& target_;
  QObject& ui_;
};

}  // namespace halvo
