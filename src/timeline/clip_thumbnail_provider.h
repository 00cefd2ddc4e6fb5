#pragma once

#include <QSize>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "timeline/thumbnail_provider.h"

namespace halvo {

class ClipFrames;

// Decodes the asked-for frame of the card's clips on its own worker thread with the snapshot's
// frame reader, and scales it to fit `fit`. The clip last read stays open for the next request.
class ClipThumbnailProvider final : public ThumbnailProvider {
  Q_OBJECT
 public:
  // The card's clips in recorded order.
  ClipThumbnailProvider(std::vector<std::string> clipPaths, QSize fit, QObject* parent = nullptr);
  // Waits for the picture being decoded, if any.
  ~ClipThumbnailProvider() override;

  void Request(CardPosition position) override;

 private:
  void Work();
  QImage Decode(CardPosition position);

  const std::vector<std::string> clipPaths_;
  const QSize fit_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<CardPosition> pending_;
  bool stopping_ = false;
  // Worker-only.
  std::unique_ptr<ClipFrames> open_;
  size_t openClip_ = 0;
  std::thread worker_;
};

}  // namespace halvo
