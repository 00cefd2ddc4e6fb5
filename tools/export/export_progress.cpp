/*
 * Prints export progress either as a 40-character bar redrawn in place with a carriage return, or
 * as plain lines. The last step shown is kept in shown_, so repeated calls at the same step print
 * nothing. Finish ends the bar's line and resets the step, so a later Show prints again.
 */
#include "export_progress.h"

#include <string>

namespace halvo {

void ExportProgress::Show(uint64_t done, uint64_t total) {
  // A total of 0 counts as complete, which avoids a division by zero.
  const uint64_t percent = total ? done * 100 / total : 100;
  if (terminal_) {
    if (static_cast<int>(percent) == shown_) return;
    shown_ = static_cast<int>(percent);
    constexpr uint64_t kWidth = 40;
    // For example, 450 of 1000 frames is 45%, drawn as 18 '#' and 22 '.', and only when 45 differs
    // from the last percent shown.
    const uint64_t filled = percent * kWidth / 100;
    const std::string bar = std::string(filled, '#') + std::string(kWidth - filled, '.');
    std::fprintf(out_, "\r[%s] %3llu%%  %llu/%llu frames", bar.c_str(),
                 static_cast<unsigned long long>(percent), static_cast<unsigned long long>(done),
                 static_cast<unsigned long long>(total));
  } else {
    // Off a terminal, the 45% above is step 4, so one line is printed per tenth.
    if (static_cast<int>(percent / 10) == shown_) return;
    shown_ = static_cast<int>(percent / 10);
    std::fprintf(out_, "halvo-export: %llu%% (%llu of %llu frames)\n",
                 static_cast<unsigned long long>(percent), static_cast<unsigned long long>(done),
                 static_cast<unsigned long long>(total));
  }
  std::fflush(out_);
}

void ExportProgress::Finish() {
  if (terminal_ && shown_ >= 0) std::fputc('\n', out_);
  shown_ = -1;
}

}  // namespace halvo
