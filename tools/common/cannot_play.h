#pragma once

#include <string>

#include "common/clip_problem.h"
#include "language/clip_problem_texts.h"
#include "language/text.h"

namespace halvo {

// One line for a tool's standard error: "<clip>: cannot be played: <reason> <what to install>".
inline std::string CannotPlayText(const std::string& clip, const ClipProblem& problem) {
  std::string text = ToUtf8(ClipProblemText(LanguageId::English, clip, problem));
  for (size_t at = text.find('\n', clip.size()), line = 0; at != std::string::npos;
       at = text.find('\n', at), ++line) {
    const std::string joint = line == 0 ? ": cannot be played: " : " ";
    text.replace(at, 1, joint);
    at += joint.size();
  }
  return text;
}

}  // namespace halvo
