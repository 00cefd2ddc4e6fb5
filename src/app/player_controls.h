#pragma once

#include <QString>
#include <QWidget>
#include <utility>
#include <vector>

#include "app/player_template.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollBar;
class QSlider;

namespace halvo {

class IconButton;
class SeekBar;
class VideoAreaWidget;

// Each control's objectName is its id's number, so tests can find it.
QString ControlObjectName(ControlId id);

// The player window's controls, made once from the template.
struct PlayerWidgets {
  VideoAreaWidget* videoArea = nullptr;
  QScrollBar* panHorizontalBar = nullptr;
  QScrollBar* panVerticalBar = nullptr;
  SeekBar* seekBar = nullptr;
  QLabel* elapsedLabel = nullptr;
  QLabel* totalLabel = nullptr;
  IconButton* stop = nullptr;
  IconButton* backPlay = nullptr;
  IconButton* slower = nullptr;
  IconButton* stepBack = nullptr;
  IconButton* play = nullptr;
  IconButton* stepForward = nullptr;
  IconButton* faster = nullptr;
  IconButton* pause = nullptr;
  IconButton* zoomIn = nullptr;
  IconButton* voice = nullptr;
  QSlider* volumeBar = nullptr;
  QListWidget* playList = nullptr;
  QPushButton* previousFile = nullptr;
  QPushButton* nextFile = nullptr;
  QPushButton* deleteEntry = nullptr;
  QGroupBox* motionSearchGroup = nullptr;
  IconButton* searchBack = nullptr;
  IconButton* searchForward = nullptr;
  QLineEdit* searchLevel = nullptr;
  // The hidden default button: Enter re-scans the clip.
  QPushButton* ok = nullptr;

  // Every control in template order, for what the template and the language tables drive:
  // the layout, the texts and the full-screen bar.
  std::vector<std::pair<ControlId, QWidget*>> inTemplateOrder;
  QWidget* Of(ControlId id) const;
};

// Creates the player window's controls at their template rectangles.
PlayerWidgets CreatePlayerWidgets(QWidget* parent);

}  // namespace halvo
