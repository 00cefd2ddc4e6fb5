/*
 * Stands in for Prompts in tests. Each message and each yes/no question is appended to messages,
 * and each file dialog request to its own list. The answers come from public fields that the test
 * fills in before the code under test asks.
 */
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/prompts.h"

namespace halvo {

// Prompts for tests: records every message and answers from a script.
class ScriptedPrompts : public Prompts {
 public:
  struct Message {
    std::u16string text;
    std::u16string caption;
    PromptIcon icon;
  };

  void ShowMessage(std::u16string_view text, std::u16string_view caption,
                   PromptIcon icon) override {
    messages.push_back({std::u16string(text), std::u16string(caption), icon});
  }
  bool AskYesNo(std::u16string_view text, std::u16string_view caption, PromptIcon icon) override {
    messages.push_back({std::u16string(text), std::u16string(caption), icon});
    // Every question gets this same answer until the test changes it.
    return yesNoAnswer;
  }
  std::vector<std::string> ChooseOpenFiles(const FileDialogRequest& request) override {
    openRequests.push_back(request);
    // With no queued answer, the dialog yields an empty choice.
    if (openAnswers.empty()) return {};
    // Queued answers are used up in order, one per dialog shown.
    auto answer = openAnswers.front();
    openAnswers.pop_front();
    return answer;
  }
  std::optional<std::string> ChooseSaveFile(const FileDialogRequest& request) override {
    saveRequests.push_back(request);
    // Answers once: a dialog shown again is cancelled unless answered anew.
    return std::exchange(saveAnswer, std::nullopt);
  }

  std::vector<Message> messages;
  bool yesNoAnswer = false;
  std::deque<std::vector<std::string>> openAnswers;
  std::vector<FileDialogRequest> openRequests;
  std::optional<std::string> saveAnswer;
  std::vector<FileDialogRequest> saveRequests;
};

}  // namespace halvo
