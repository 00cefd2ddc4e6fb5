/*
 * Runs a callback once, after a widget's first paint. A watcher object, parented to the widget,
 * filters the widget's events. On the first paint it removes itself as a filter, queues the
 * callback with the widget as its context, and deletes itself later.
 */
#include "app/after_first_paint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace halvo {
namespace {

class FirstPaintWatch : public QObject {
 public:
  FirstPaintWatch(QWidget& widget, std::function<void()> then)
      : QObject(&widget), then_(std::move(then)) {
    widget.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      watched->removeEventFilter(this);
      // After the paint has reached the screen, not inside it.
      QTimer::singleShot(0, parent(), std::move(then_));
      deleteLater();
    }
    // Returns false so the paint still reaches the widget.
    return false;
  }

 private:
  std::function<void()> then_;
};

}  // namespace

void AfterFirstPaint(QWidget& widget, std::function<void()> then) {
  new FirstPaintWatch(widget, std::move(then));
}

}  // namespace halvo
