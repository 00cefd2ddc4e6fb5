// The Fit zoom: the picture as large as its area allows with its shape kept. A maximised window
// fits, restoring it brings back the zoom it had, and full screen always fits.
#include <QAction>
#include <QEvent>
#include <QWindowStateChangeEvent>

#include "app/player_window.h"
#include "language/picture_texts.h"
#include "language/status_panes.h"
#include "playback/video_area_widget.h"

namespace halvo {

void PlayerWindow::ToggleFit() { SetFit(!state_->zoomFit); }

void PlayerWindow::SetFit(bool fit) {
  state_->zoomFit = fit;
  ApplyZoom();
}

void PlayerWindow::ApplyZoom() {
  const bool fit = state_->zoomFit || IsFullScreen();
  widgets_.videoArea->SetFitToArea(fit);
  if (fit) {
    ShowPanBars(false);
  } else {
    PlaceZoomedPicture();
  }
  ShowZoom();
}

void PlayerWindow::ShowZoom() {
  const PlayerState& s = *state_;
  SetPane(StatusPane::Zoom, s.labels.zoomLabel,
          s.zoomFit ? FitText(s.languageId) : ZoomText(s.zoomFactor));
  menuActions_.at(MenuCommand::Fit)->setChecked(s.zoomFit);
}

void PlayerWindow::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange || fullScreen_ == nullptr) return;
  const bool was =
      static_cast<QWindowStateChangeEvent*>(event)->oldState().testFlag(Qt::WindowMaximized);
  const bool is = windowState().testFlag(Qt::WindowMaximized);
  if (was == is) return;
  if (is) {
    fitBeforeMaximised_ = state_->zoomFit;
    SetFit(true);
  } else {
    SetFit(fitBeforeMaximised_);
  }
}

}  // namespace halvo
