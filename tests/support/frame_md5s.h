#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "support/tool_run.h"

namespace halvo {

// The MD5 of each decoded video frame of the files, one after another, as ffmpeg gives it.
inline std::vector<std::string> FrameMd5s(const std::vector<std::string>& files) {
  std::vector<std::string> sums;
  for (const std::string& file : files) {
    const ToolRun run = RunTool("ffmpeg -v error -i " + file + " -map 0:v -f framemd5 -");
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
      if (!line.empty() && line[0] != '#') sums.push_back(line.substr(line.rfind(',') + 2));
    }
  }
  return sums;
}

}  // namespace halvo
