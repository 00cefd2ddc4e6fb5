/*
 * Provides a proxy style that treats the two toolbar extension-button icons differently from every
 * other standard icon. For those two, it returns an icon backed by an engine that asks the base
 * style for the real icon only when the icon is first painted, sized or queried for sizes. Every
 * other icon comes straight from the base style. The engine keeps the icon it made and drops its
 * maker, so each engine asks the base style at most once.
 */
#include "app/deferred_icon_style.h"

#include <QIconEngine>
#include <QPainter>
#include <functional>
#include <utility>

namespace halvo {
namespace {

// An icon made by `make` at its first use.
class DeferredIconEngine : public QIconEngine {
 public:
  explicit DeferredIconEngine(std::function<QIcon()> make) : make_(std::move(make)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().pixmap(size, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Icon().availableSizes(mode, state);
  }
  // Only icons the style always draws are deferred.
  bool isNull() override { return false; }
  QString key() const override { return QStringLiteral("halvo-deferred"); }
  QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

 private:
  const QIcon& Icon() {
    // std::exchange clears make_ before the call, so later calls return the kept icon without
    // building it again.
    if (make_) icon_ = std::exchange(make_, nullptr)();
    return icon_;
  }

  std::function<QIcon()> make_;
  QIcon icon_;
};

}  // namespace

QIcon DeferredIconStyle::standardIcon(StandardPixmap pixmap, const QStyleOption* option,
                                      const QWidget* widget) const {
  if (pixmap != SP_ToolBarHorizontalExtensionButton &&
      pixmap != SP_ToolBarVerticalExtensionButton) {
    return QProxyStyle::standardIcon(pixmap, option, widget);
  }
  // The option and widget given here are not kept; the deferred call passes null for both. The
  // lambda captures this, so the style is called back when the icon is first used.
  return QIcon(new DeferredIconEngine(
      [this, pixmap] { return QProxyStyle::standardIcon(pixmap, nullptr, nullptr); }));
}

}  // namespace halvo
