/*
 * Builds the player window's widgets from the control template. Each ControlTemplate becomes a Qt
 * widget of its kind, named by its id's number, placed at its dialog-unit rectangle converted to
 * pixels, and shown or hidden as the template says. CreatePlayerWidgets walks PlayerControls() in
 * order and records every widget in inTemplateOrder. It also stores the widgets the window uses by
 * name in PlayerWidgets' typed fields. Of finds a widget again by id. The parent passed in becomes
 * the Qt parent of every widget.
 */
#include "app/player_controls.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>

#include "controls/icon_button.h"
#include "controls/seek_bar.h"
#include "controls/trackbar_slider.h"
#include "playback/video_area_widget.h"

namespace halvo {

// The id's underlying integer as decimal text: an id whose value is 7 is named "7".
QString ControlObjectName(ControlId id) { return QString::number(static_cast<int>(id)); }

namespace {

QWidget* CreateWidget(const ControlTemplate& control, QWidget* parent) {
  // The template text is UTF-16 and is copied into a std::u16string for conversion; kinds that
  // show no text simply do not use it.
  const QString text = QString::fromStdU16String(std::u16string(control.text));
  switch (control.kind) {
    case ControlKind::VideoArea:
      return new VideoAreaWidget(parent);
    case ControlKind::HorizontalScrollBar:
      return new QScrollBar(Qt::Horizontal, parent);
    case ControlKind::VerticalScrollBar:
      return new QScrollBar(Qt::Vertical, parent);
    case ControlKind::SeekBar:
      return new SeekBar(parent);
    case ControlKind::VolumeBar:
      return new TrackbarSlider(parent);
    case ControlKind::StaticText:
      return new QLabel(text, parent);
    case ControlKind::IconButton: {
      auto* button = new IconButton(parent);
      button->setText(text);
      return button;
    }
    case ControlKind::PushButton:
      return new QPushButton(text, parent);
    case ControlKind::DefaultButton: {
      auto* button = new QPushButton(text, parent);
      button->setDefault(true);
      return button;
    }
    case ControlKind::GroupBox:
      return new QGroupBox(text, parent);
    case ControlKind::ListBox:
      return new QListWidget(parent);
    case ControlKind::Edit: {
      auto* edit = new QLineEdit(text, parent);
      edit->setAlignment(Qt::AlignRight);
      return edit;
    }
    case ControlKind::StaticIcon:
      return new QLabel(parent);
  }
  return nullptr;
}

QWidget* CreatePlayerControl(const ControlTemplate& control, QWidget* parent) {
  QWidget* widget = CreateWidget(control, parent);
  // The object name is what lets a widget be found later by ControlObjectName(id).
  widget->setObjectName(ControlObjectName(control.id));
  const TemplateRect r = DialogUnitsToPixels(control.units);
  widget->setGeometry(r.x, r.y, r.width, r.height);
  // Hidden template controls are still created and placed, only not shown.
  widget->setVisible(control.visible);
  return widget;
}

// The widget as the class its template kind makes.
template <typename T>
void Keep(T*& field, QWidget* widget) {
  // qobject_cast yields null when the widget is not a T, and the assert then reports a template
  // kind that does not match the field's type.
  field = qobject_cast<T*>(widget);
  Q_ASSERT(field != nullptr);
}

void KeepTyped(PlayerWidgets& w, ControlId id, QWidget* widget) {
  using C = ControlId;
  switch (id) {
    case C::VideoArea:
      return Keep(w.videoArea, widget);
    case C::PanHorizontalBar:
      return Keep(w.panHorizontalBar, widget);
    case C::PanVerticalBar:
      return Keep(w.panVerticalBar, widget);
    case C::SeekBar:
      return Keep(w.seekBar, widget);
    case C::ElapsedTime:
      return Keep(w.elapsedLabel, widget);
    case C::TotalTime:
      return Keep(w.totalLabel, widget);
    case C::Stop:
      return Keep(w.stop, widget);
    case C::BackPlay:
      return Keep(w.backPlay, widget);
    case C::Slower:
      return Keep(w.slower, widget);
    case C::StepBack:
      return Keep(w.stepBack, widget);
    case C::Play:
      return Keep(w.play, widget);
    case C::StepForward:
      return Keep(w.stepForward, widget);
    case C::Faster:
      return Keep(w.faster, widget);
    case C::Pause:
      return Keep(w.pause, widget);
    case C::ZoomIn:
      return Keep(w.zoomIn, widget);
    case C::Voice:
      return Keep(w.voice, widget);
    case C::VolumeBar:
      return Keep(w.volumeBar, widget);
    case C::PlayList:
      return Keep(w.playList, widget);
    case C::PreviousFile:
      return Keep(w.previousFile, widget);
    case C::NextFile:
      return Keep(w.nextFile, widget);
    case C::Delete:
      return Keep(w.deleteEntry, widget);
    case C::MotionSearchGroup:
      return Keep(w.motionSearchGroup, widget);
    case C::SearchBack:
      return Keep(w.searchBack, widget);
    case C::SearchForward:
      return Keep(w.searchForward, widget);
    case C::SearchLevel:
      return Keep(w.searchLevel, widget);
    case C::Ok:
      return Keep(w.ok, widget);
    default:  // laid out and given their texts, never used by name
      return;
  }
}

}  // namespace

QWidget* PlayerWidgets::Of(ControlId id) const {
  // Linear search in template order; the first matching id wins, and null comes back for an id the
  // template does not hold.
  for (const auto& [controlId, widget] : inTemplateOrder) {
    if (controlId == id) return widget;
  }
  return nullptr;
}

PlayerWidgets CreatePlayerWidgets(QWidget* parent) {
  PlayerWidgets widgets;
  for (const ControlTemplate& control : PlayerControls()) {
    QWidget* widget = CreatePlayerControl(control, parent);
    // Every control goes into inTemplateOrder, whether or not KeepTyped also gives it a typed
    // field.
    widgets.inTemplateOrder.emplace_back(control.id, widget);
    KeepTyped(widgets, control.id, widget);
  }
  return widgets;
}

}  // namespace halvo
