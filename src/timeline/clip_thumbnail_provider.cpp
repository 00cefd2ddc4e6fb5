/*
 * Decodes thumbnails for positions on the card on a dedicated worker thread, then hands each
 * picture back through the `ready` signal, queued to the provider's own thread. `Request` leaves
 * only the newest position pending, so during fast scrubbing the worker decodes just the latest
 * one it finds. The last clip opened stays open, so further frames of that clip skip reopening it.
 */
#include "timeline/clip_thumbnail_provider.h"

#include "clip/clip_frames.h"
#include "clip/picture_encoder.h"

namespace halvo {

ClipThumbnailProvider::ClipThumbnailProvider(std::vector<std::string> clipPaths, QSize fit,
                                             QObject* parent)
    : ThumbnailProvider(parent), clipPaths_(std::move(clipPaths)), fit_(fit) {
  worker_ = std::thread([this] { Work(); });
}

ClipThumbnailProvider::~ClipThumbnailProvider() {
  {
    std::lock_guard lock(mutex_);
    // `stopping_` is set under the lock so the worker's wait predicate cannot miss it between
    // checking and sleeping.
    stopping_ = true;
  }
  wake_.notify_one();
  worker_.join();
}

void ClipThumbnailProvider::Request(CardPosition position) {
  {
    std::lock_guard lock(mutex_);
    // A request that has not been picked up yet is overwritten, not queued.
    pending_ = position;
  }
  wake_.notify_one();
}

void ClipThumbnailProvider::Work() {
  for (;;) {
    CardPosition position;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || pending_; });
      // Stopping wins over a pending request, so shutdown never waits on a decode that had not
      // started.
      if (stopping_) break;
      position = *pending_;
      pending_.reset();
    }
    const QImage picture = Decode(position);
    // Dropped by Qt when the provider is gone by then.
    QMetaObject::invokeMethod(
        this, [this, position, picture] { emit ready(position, picture); }, Qt::QueuedConnection);
  }
  // The destructor's `join` waits for this, so the open clip is always released here on the worker
  // thread.
  open_.reset();  // the media graph goes on the thread that used it
}

QImage ClipThumbnailProvider::Decode(CardPosition position) {
  if (position.clip >= clipPaths_.size()) return {};
  // A clip is reopened only when the request names a different clip than the one open.
  if (!open_ || openClip_ != position.clip) {
    open_.reset();
    open_ = std::make_unique<ClipFrames>(clipPaths_[position.clip]);
    openClip_ = position.clip;
  }
  if (!open_->playable()) return {};
  const MediaValue<std::vector<uint8_t>> dib = open_->PictureAt(position.frame);
  if (!dib.ok()) return {};
  const QImage picture = PictureOfDib(dib.value);
  // A null picture is returned as it is; otherwise it is scaled to fit within `fit_` with its
  // aspect ratio kept.
  return picture.isNull() ? picture
                          : picture.scaled(fit_, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

}  // namespace halvo
