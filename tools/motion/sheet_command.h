#pragma once

#include <string>
#include <vector>

#include "clip_paths.h"
#include "contact_sheet.h"
#include "motion_report.h"

namespace halvo {

struct SheetOptions {
  std::string out;
  int level = 5;
  SheetLook look;
};

// Writes one image (format by the extension of options.out) with a thumbnail of every motion
// event of the clips, in clip order, and prints one JSON line per thumbnail. A clip that cannot
// be read is named on standard error and left out. Returns the exit status: 2 after any such
// clip or a failed write, else 1 when there was no event at all (nothing written), else 0.
int MakeSheet(const std::vector<ClipPath>& clips, const SheetOptions& options,
              MotionReporter& reporter);

}  // namespace halvo
