/*
 * Forwards each prompt to the wrapped Prompts on the thread that owns ui_. A call already on that
 * thread runs at once. From any other thread, the call is queued to ui_ with a blocking
 * connection, so the caller waits while the UI thread shows the prompt. The answer comes back
 * through a local that the lambda writes by reference, which is only safe because the caller
 * waits.
 */
#include "settings_window/ui_thread_prompts.h"

#include <QThread>

namespace halvo {

void UiThreadPrompts::OnUiThread(const std::function<void()>& call) {
  // A blocking queued call from the receiver's own thread would deadlock in Qt, so that case runs
  // directly.
  if (QThread::currentThread() == ui_.thread()) {
    call();
    return;
  }
  QMetaObject::invokeMethod(&ui_, call, Qt::BlockingQueuedConnection);
}

void UiThreadPrompts::ShowMessage(std::u16string_view text, std::u16string_view caption,
                                  PromptIcon icon) {
  OnUiThread([&] { target_.ShowMessage(text, caption, icon); });
}

bool UiThreadPrompts::AskYesNo(std::u16string_view text, std::u16string_view caption,
                               PromptIcon icon) {
  bool answer = false;
  OnUiThread([&] { answer = target_.AskYesNo(text, caption, icon); });
  return answer;
}

std::vector<std::string> UiThreadPrompts::ChooseOpenFiles(const FileDialogRequest& request) {
  std::vector<std::string> files;
  OnUiThread([&] { files = target_.ChooseOpenFiles(request); });
  return files;
}

std::optional<std::string> UiThreadPrompts::ChooseSaveFile(const FileDialogRequest& request) {
  std::optional<std::string> file;
  OnUiThread([&] { file = target_.ChooseSaveFile(request); });
  return file;
}

}  // namespace halvo
