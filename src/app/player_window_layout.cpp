// The player window's size: controls follow the edges they are anchored to, and full screen.
#include <QResizeEvent>
#include <QScrollBar>

#include "app/full_screen_mode.h"
#include "app/player_layout.h"
#include "app/player_template.h"
#include "app/player_window.h"
#include "app/status_bar.h"
#include "controls/seek_bar.h"
#include "playback/video_area_widget.h"
#include "timeline/timeline_strip.h"

namespace halvo {

void PlayerWindow::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  LayOutControls();
}

bool PlayerWindow::IsFullScreen() const {
  return fullScreen_ != nullptr && fullScreen_->IsActive();
}

PictureFrame PlayerWindow::CurrentPictureFrame() const {
  // Full screen fits the picture to the screen; the window's frame waits for its return.
  if (IsFullScreen()) return laidOutFrame_;
  const TemplateRect area = DialogUnitsToPixels(TemplateUnitsOf(ControlId::VideoArea));
  return FrameOfArea(widgets_.videoArea->width(), widgets_.videoArea->height(), area.width,
                     area.height);
}

void PlayerWindow::LayOutControls() {
  if (fullScreen_ == nullptr) return;  // still being built
  const TemplateRect client = DialogUnitsToPixels(kPlayerWindowUnits);
  const bool full = IsFullScreen();
  widgets_.videoArea->SetFitToArea(full || state_->zoomFit);
  const int width = client_->width();
  const int height = client_->height();
  const int grownWidth = width - client.width;
  const int grownHeight = height - client.height;
  QRect bar;
  for (const ControlTemplate& t : PlayerControls()) {
    const TemplateRect r = AnchoredRect(DialogUnitsToPixels(t.units), PlayerControlAnchors(t.id),
                                        grownWidth, grownHeight);
    widgets_.Of(t.id)->setGeometry(r.x, r.y, r.width, r.height);
    if (OnFullScreenBar(t.id)) bar |= QRect(r.x, r.y, r.width, r.height);
  }
  // One clip has the seek bar; a card of several gets the strip too.
  strip_->setVisible(!full && card_.clipCount() > 1);
  if (strip_->isVisibleTo(client_)) {
    // The strip takes the bottom of the picture's area, just above the seek bar's row.
    QWidget& area = *widgets_.videoArea;
    const int stripHeight = strip_->sizeHint().height();
    area.setGeometry(area.x(), area.y(), area.width(), area.height() - stripHeight);
    strip_->setGeometry(widgets_.seekBar->x(), area.geometry().bottom() + 1, area.width(),
                        stripHeight);
  }
  statusBar_->setGeometry(0, height - StatusBar::kHeight, width, StatusBar::kHeight);
  statusBar_->SetParts(StatusPaneRightEdges(width));

  if (full) {
    widgets_.videoArea->setGeometry(client_->rect());
    constexpr int kMargin = 4;
    fullScreen_->BarPanel()->setGeometry(0, bar.top() - kMargin, width,
                                         height - bar.top() + kMargin);
    return;
  }
  // A frame of another size centres the picture anew; the pan bars follow when shown.
  const PictureFrame frame = CurrentPictureFrame();
  if (frame == laidOutFrame_) return;
  laidOutFrame_ = frame;
  PlacePicture();
  if (widgets_.panHorizontalBar->isVisibleTo(client_)) PlaceZoomedPicture();
}

}  // namespace halvo
