#pragma once

#include <QProxyStyle>

namespace halvo {

// The application's style, except that the menu bar's extension-button icons are built when
// first drawn instead of when asked for: every menu bar asks at construction, and building them
// loads the image plug-ins, which the first picture does not need.
class DeferredIconStyle : public QProxyStyle {
 public:
  // Over the style of that name (the one the application would use).
  explicit DeferredIconStyle(const QString& baseKey) : QProxyStyle(baseKey) {}

  QIcon standardIcon(StandardPixmap pixmap, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
};

}  // namespace halvo
