#pragma once

#include <map>
#include <string>

namespace halvo {

// GStreamer's start for a test program with the leaks tracer on (unless GST_TRACERS already
// names tracers): every GStreamer object and message still alive at the end is a failure.
void StartMediaRuntimeWithLeakCheck(int* argc, char*** argv);
// GStreamer's end; false (after naming the problem on stderr) when objects were left alive.
bool EndMediaRuntimeWithoutLeaks();
// Counts the GStreamer objects made and freed from its construction on (the leaks tracer's
// activity tracking).
class MediaObjectTally {
 public:
  MediaObjectTally();
  ~MediaObjectTally();
  MediaObjectTally(const MediaObjectTally&) = delete;
  MediaObjectTally& operator=(const MediaObjectTally&) = delete;

  bool active() const { return tracer_ != nullptr; }
  // Objects of the type (e.g. "GstPlayBin", "GstMessage") made minus those freed since the
  // construction; each call adds the activity since the previous one.
  int NetGain(const char* typeName);

 private:
  void* tracer_ = nullptr;
  std::map<std::string, int> gains_;
};

}  // namespace halvo
