#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/media/media_events.h"
#include "platform/media/media_result.h"
#include "platform/media/media_units.h"

namespace halvo {

class FrameSink;

// The unit of a position or duration, named in each call.
enum class MediaUnit { kNanoseconds, kFrames };

struct PictureSize {
  int width = 0;
  int height = 0;
};

// The media graph of the one open clip. Calls come from one thread (the UI thread) and never
// wait for the pipeline: opening and prerolling go on in the background and are reported as
// events. The graph reports its events (prerolled, end of stream, errors) to the handler from
// whichever thread they arise on; the handler hands them on to its own thread.
class MediaGraph {
 public:
  using EventHandler = std::function<void(MediaEvent)>;

  virtual ~MediaGraph() = default;

  // Set before the first Open; called from any thread, also while the graph is destroyed.
  virtual void SetEventHandler(EventHandler handler) = 0;
  // Any later picture goes to sink (nullptr: none). Once this returns no picture reaches the old
  // sink, so a sink may be destroyed after detaching it.
  virtual void SetFrameSink(FrameSink* sink) = 0;

  // Closes any open clip and starts building the chain for the file, paused at its start. The
  // clip is ready when kPrerolled of the new generation arrives; a file that cannot be played
  // reports kError instead. Fails at once only when a fixed element is missing.
  virtual MediaResult Open(const std::string& path) = 0;
  // Stops and releases the clip (no-op when none); the frame sink gets Reset(0).
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
  // The generation of the open pipeline; each Open starts a new one (0: never opened).
  virtual uint64_t Generation() const = 0;

  virtual MediaResult Run() = 0;
  virtual MediaResult Pause() = 0;

  virtual MediaValue<int64_t> Duration(MediaUnit unit) = 0;
  // The position of the picture shown; while a seek is under way its target.
  virtual MediaValue<int64_t> Position(MediaUnit unit) = 0;
  virtual MediaValue<FrameRate> VideoFrameRate() = 0;
  // Absolute seek, also while paused (the picture moves). Negative positions go to 0.
  virtual MediaResult Seek(int64_t position, MediaUnit unit) = 0;
  // While paused: seeks to the video chunk `frame` (counted in file order), where decoding starts
  // at the last intra picture at or before it, then steps on by `pictures` pictures as the
  // decoder hands them out, whatever their stamps; only the last is shown. The way to a picture
  // in a stream whose stamps do not tell the pictures' places (B-pictures).
  virtual MediaResult SeekAndStep(int64_t frame, int64_t pictures) = 0;
  // Playback speed factor (1.0 or 0.5); applied from the current position.
  virtual MediaResult SetRate(double rate) = 0;
  // Advances the paused picture by one frame (pauses first when running).
  virtual MediaResult StepOneFrame() = 0;

  // Native picture size of the video stream.
  virtual MediaValue<PictureSize> VideoSize() = 0;
  // The picture shown, as a packed device-independent bitmap (40-byte info header, 32 bits per
  // pixel, rows bottom-up). kMediaNotReady while a seek or step is still on its way: the picture
  // comes with kSettled.
  virtual MediaValue<std::vector<uint8_t>> CurrentImage() = 0;

  // The clip's sound reaches a sound device: it has an audio stream and a device opened.
  virtual bool PlaysSound() = 0;
  // The stream's own volume, 0.0 to 1.0, and muting; kept across clips.
  virtual void SetVolume(double volume) = 0;
  virtual void SetMuted(bool muted) = 0;
};

}  // namespace halvo
