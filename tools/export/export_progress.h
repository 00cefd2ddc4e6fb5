#pragma once

#include <cstdint>
#include <cstdio>

namespace halvo {

// Progress of an export on standard error: a bar redrawn in place on a terminal, else a line at
// every tenth of the way.
class ExportProgress {
 public:
  ExportProgress(std::FILE* out, bool terminal) : out_(out), terminal_(terminal) {}
  void Show(uint64_t done, uint64_t total);
  // Ends the bar's line, so that what follows starts on a line of its own.
  void Finish();

 private:
  std::FILE* out_;
  bool terminal_;
  int shown_ = -1;  // percent on a terminal, tenths elsewhere
};

}  // namespace halvo
