#pragma once

#include <QElapsedTimer>
#include <QTimer>

namespace halvo {

// Measures the longest time the UI thread went without handling events, from a 10 ms heartbeat.
class UiStallMeter {
 public:
  UiStallMeter() {
    heartbeat_.setInterval(10);
    QObject::connect(&heartbeat_, &QTimer::timeout,
                     [this] { longest_ = std::max(longest_, since_.restart()); });
    since_.start();
    heartbeat_.start();
  }
  qint64 longestMs() const { return std::max(longest_, since_.elapsed()); }

 private:
  QTimer heartbeat_;
  QElapsedTimer since_;
  qint64 longest_ = 0;
};

}  // namespace halvo
