#pragma once

#include <QImage>
#include <QObject>

#include "timeline/card_timeline.h"

namespace halvo {

// Small pictures of frames of the card, made off the UI thread.
class ThumbnailProvider : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

  // Asks for the picture of a frame; a newer request replaces one not yet started. ready()
  // follows on the UI thread (a null picture when the frame could not be decoded).
  virtual void Request(CardPosition position) = 0;

 signals:
  void ready(halvo::CardPosition position, const QImage& picture);
};

}  // namespace halvo
