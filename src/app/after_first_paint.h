#pragma once

#include <functional>

class QWidget;

namespace halvo {

// Runs `then` once on the UI thread, just after `widget` has been painted for the first time:
// for work the first picture does not need. Nothing runs when the widget goes first.
void AfterFirstPaint(QWidget& widget, std::function<void()> then);

}  // namespace halvo
