// The player window's language switch.
#include <QAbstractButton>
#include <QAction>

#include "app/player_window.h"
#include "app/status_bar.h"
#include "language/menu_bar_builder.h"
#include "language/menu_model.h"
#include "language/qt_text.h"
#include "language/status_panes.h"

namespace halvo {

void PlayerWindow::ApplyLanguage(LanguageId id) {
  PlayerState& s = *state_;
  s.languageId = id;
  // menuActions_ is replaced by what ApplyMenuModel returns, so the MotionOnly check mark is set
  // again from motionOnly_.
  menuActions_ = ApplyMenuModel(*menuBar_, MenuModelFor(id, s.capabilities.languages));
  menuActions_.at(MenuCommand::MotionOnly)->setChecked(motionOnly_);

  const PlayerTexts& texts = PlayerTextsFor(id);
  for (const ControlText& text : texts.controlTexts) {
    QWidget* widget = widgets_.Of(text.control);
    // Buttons take the text directly; any other widget, such as a group box, gets it through its
    // "title" property.
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      button->setText(ToQString(text.text));
    } else {
      widget->setProperty("title", ToQString(text.text));
    }
  }
  for (const ControlText& tooltip : texts.tooltips) SetIconButtonTooltip(tooltip);
  s.labels = texts.labels;
  RefreshStatusPanes();
  playlist_->ShowLines();
}

void PlayerWindow::RefreshStatusPanes() {
  // Before the status bar exists this does nothing.
  if (statusBar_ == nullptr) return;
  const PlayerState& s = *state_;
  const StatusPaneState paneState{
      .playListEmpty = playlist_->empty(),
      .speedStep = playback().speedStep(),
      .zoomFactor = s.zoomFactor,
      .videoWidth = s.videoWidth,
      .videoHeight = s.videoHeight,
      .frameRateText = clipSession_.info().frameRateText,
      .recordDateText = clipSession_.info().recordDateText,
  };
  const auto panes = halvo::RefreshStatusPanes(s.labels, paneState);
  for (int i = 0; i < kStatusPaneCount; ++i) {
    // A pane with no new text keeps what it already shows.
    if (panes[i]) statusBar_->SetPaneText(kLabelledPanes[i], ToQString(*panes[i]));
  }
  ShowZoom();
  ShowCutShortNotice();
}

}  // namespace halvo
