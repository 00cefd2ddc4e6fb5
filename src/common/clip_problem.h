#pragma once

#include <string>

namespace halvo {

// Why a clip could not be played, for the message that names the file.
enum class ClipProblemKind {
  NotFound,        // nothing at the path
  NotRegularFile,  // a folder, device, pipe or socket
  Unreadable,      // there, but reading it failed (detail: the system's reason)
  NotAviClip,      // does not start as an AVI file (also an empty file)
  MissingDecoder,  // detail: GStreamer's description of what is missing; package when known
  NotPlayable,     // an AVI file GStreamer still cannot play (detail: its reason)
};

struct ClipProblem {
  ClipProblemKind kind = ClipProblemKind::NotPlayable;
  std::string detail;
  std::string package;
};

}  // namespace halvo
