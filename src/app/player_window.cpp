#include "app/player_window.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QSlider>
#include <QUrl>
#include <QVBoxLayout>

#include "app/after_first_paint.h"
#include "app/full_screen_mode.h"
#include "app/kept_choices.h"
#include "app/player_controls.h"
#include "app/player_keys.h"
#include "app/player_layout.h"
#include "app/player_template.h"
#include "app/status_bar.h"
#include "common/prompts.h"
#include "controls/fitted_font.h"
#include "controls/icon_button.h"
#include "controls/seek_bar.h"
#include "language/language_choice.h"
#include "language/qt_text.h"
#include "playback/time_labels.h"
#include "playback/video_area_widget.h"
#include "resources/icons.h"
#include "timeline/timeline_strip.h"

namespace halvo {

PlayerWindow::PlayerWindow(PlayerServices services, QWidget* parent)
    : QDialog(parent), services_(std::move(services)), state_(std::make_unique<PlayerState>()) {
  setWindowTitle(ToQString(kPlayerCaption));
  // Caption, system menu, minimise, maximise and close: the window grows beyond its template.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  setObjectName(QStringLiteral("PlayerWindow"));
  setAcceptDrops(true);
  CreateControls();
  OnInitDialog();
  WireRoutes();
  WirePlayback();
  WireKeys();
  SetUpFullScreen();
}

PlayerWindow::~PlayerWindow() {
  scans_.CancelAll();
  cardScan_.reset();
  cardExport_.reset();  // cancelled: its file is removed
  playback().disconnect(this);
  playback().SetSequence(nullptr);
  playback().Close();
  playback().SetFrameSink(nullptr);
}

QWidget* PlayerWindow::control(ControlId id) const {
  return client_->findChild<QWidget*>(ControlObjectName(id), Qt::FindDirectChildrenOnly);
}

QListWidget* PlayerWindow::playList() const { return control<QListWidget>(ControlId::PlayList); }
SeekBar* PlayerWindow::seekBar() const { return control<SeekBar>(ControlId::SeekBar); }
QSlider* PlayerWindow::volumeBar() const { return control<QSlider>(ControlId::VolumeBar); }
VideoAreaWidget* PlayerWindow::videoArea() const {
  return control<VideoAreaWidget>(ControlId::VideoArea);
}

void PlayerWindow::CreateControls() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // Never smaller than the template; larger, the controls follow their anchors.
  layout->setSizeConstraint(QLayout::SetMinimumSize);
  menuBar_ = new QMenuBar(this);
  layout->setMenuBar(menuBar_);

  const TemplateRect client = DialogUnitsToPixels(kPlayerWindowUnits);
  client_ = new QWidget(this);
  client_->setObjectName(QStringLiteral("client"));
  client_->setMinimumSize(client.width, client.height);
  layout->addWidget(client_);

  for (const ControlTemplate& control : PlayerControls()) CreatePlayerControl(control, client_);
  // Above the seek bar once a card with a timeline is open.
  strip_ = new TimelineStrip(client_);
  strip_->hide();
  const auto shapes = [](const std::vector<std::u16string>& texts) {
    QStringList list;
    for (const std::u16string& text : texts) list << ToQString(text);
    return list;
  };
  FitFontToTexts(*control(ControlId::ElapsedTime), shapes(ElapsedLabelShapes()));
  FitFontToTexts(*control(ControlId::TotalTime), shapes(TotalLabelShapes()));
}

void PlayerWindow::SetUpFullScreen() {
  std::vector<QWidget*> bar;
  for (const ControlTemplate& t : PlayerControls()) {
    if (OnFullScreenBar(t.id)) bar.push_back(control(t.id));
  }
  fullScreen_ = new FullScreenMode(*this, *menuBar_, *videoArea(), std::move(bar),
                                   [this] { LayOutControls(); });
}

void PlayerWindow::CreateStatusBar() {
  const TemplateRect client = DialogUnitsToPixels(kPlayerWindowUnits);
  statusBar_ = new StatusBar(client_);
  statusBar_->setGeometry(0, client.height - StatusBar::kHeight, client.width, StatusBar::kHeight);
  statusBar_->show();
  statusBar_->SetParts(StatusPaneRightEdges(statusBar_->width()));
  const StatusPaneLabels& l = state_->labels;
  int pane = 0;
  for (std::u16string_view label : {l.fileNameLabel, l.speedLabel, l.zoomLabel, l.resolutionLabel,
                                    l.frameRateLabel, l.recordDateLabel}) {
    statusBar_->SetPaneText(pane++, ToQString(label));
  }
}

void PlayerWindow::OnInitDialog() {
  PlayerState& s = *state_;
  // The icon at seven sizes is no part of the first picture: it is rendered just after it.
  AfterFirstPaint(*videoArea(), [this] { setWindowIcon(ApplicationIcon()); });
  s.capabilities = Capabilities{};
  ApplyLanguage(StartLanguage(KeptLanguage(), SystemLanguageFromLocale(services_.localeName),
                              s.capabilities.languages));
  CreateStatusBar();
  SetUpButtonIcons();

  const OsProbeOutcome os = ProbeOsVersion(services_.readOsVersion(), s.quickFormat);
  s.quickFormat = os.quickFormat;
  if (os.showServer2003Message) ShowMessage(kServer2003Message);
  if (!os.result) ShowMessage(kOsVersionFailedMessage);

  SetUpVolume();

  s.zoomFactor = 0.5;
  s.seekPosition = 0;
  s.videoWidth = 640;
  s.videoHeight = 480;

  seekBar()->Repaint();
  ShowPanBars(false);
  control<QLineEdit>(ControlId::SearchLevel)->setText(QStringLiteral("5"));

  // The media framework is ready from here on; a missing decoder is said once.
  playback().SetFrameSink(videoArea());
  playback().SetSequence(this);
  if (auto missing = services_.checkDecoders()) ShowMessage(*missing, PromptIcon::Warning);

  ShowMotionSearch(s.capabilities.showMotionSearch == 1);
}

void PlayerWindow::ShowMotionSearch(bool visible) {
  for (ControlId id : {ControlId::MotionSearchGroup, ControlId::SearchBack,
                       ControlId::SearchForward, ControlId::SearchLevel}) {
    control(id)->setVisible(visible);
  }
}

void PlayerWindow::SetUpButtonIcons() {
  struct ButtonIcon {
    ControlId button;
    IconId icon;
    IconDerivation idle;
  };
  constexpr IconDerivation kDimmed = ICON_DERIVE_DIMMED;
  constexpr ButtonIcon kButtonIcons[] = {
      {ControlId::BackPlay, IconId::BackPlay, kDimmed},
      {ControlId::Play, IconId::Play, kDimmed},
      {ControlId::Pause, IconId::Pause, kDimmed},
      {ControlId::Stop, IconId::Stop, kDimmed},
      {ControlId::Faster, IconId::Faster, kDimmed},
      {ControlId::Slower, IconId::Slower, kDimmed},
      {ControlId::StepForward, IconId::StepForward, kDimmed},
      {ControlId::StepBack, IconId::StepBack, kDimmed},
      {ControlId::ZoomOut, IconId::ZoomOut, kDimmed},
      {ControlId::ZoomIn, IconId::ZoomIn, kDimmed},
      {ControlId::SearchBack, IconId::SearchBack, kDimmed},
      {ControlId::SearchStop, IconId::SearchStop, ICON_DERIVE_GREY},
      {ControlId::SearchForward, IconId::SearchForward, kDimmed},
      {ControlId::Voice, IconId::Voice, kDimmed},
  };
  for (const ButtonIcon& b : kButtonIcons) {
    control<IconButton>(b.button)->SetStateIcons(IconImage(b.icon), b.idle);
  }
  control<IconButton>(ControlId::Voice)->ShiftHoverBackground(-1);
}

void PlayerWindow::SetVoiceIcon(IconId icon) {
  control<IconButton>(ControlId::Voice)->SetStateIcons(IconImage(icon), ICON_DERIVE_DIMMED);
}

void PlayerWindow::SetIconButtonTooltip(const ControlText& tooltip) {
  control<IconButton>(tooltip.control)
      ->SetTooltip(ToQString(tooltip.text) + KeyHintFor(tooltip.control, state_->languageId));
}

void PlayerWindow::ShowMessage(std::u16string_view text, PromptIcon icon) {
  services_.prompts->ShowMessage(text, kApplicationName, icon);
}

bool PlayerWindow::PlaylistEmpty() const { return playList()->count() == 0; }

void PlayerWindow::SetPane(int pane, std::u16string_view label, std::u16string_view value) {
  statusBar_->SetPaneText(pane, ToQString(label) + ToQString(value));
}

void PlayerWindow::keyPressEvent(QKeyEvent* event) {
  // The hidden default button's command: Enter re-scans and the window stays open.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    ScanCurrentClip();
    return;
  }
  QDialog::keyPressEvent(event);
}

namespace {

// A dropped clip, or a folder of clips.
bool IsDroppable(const QUrl& url) {
  if (!url.isLocalFile()) return false;
  const QString file = url.toLocalFile();
  return file.endsWith(QStringLiteral(".avi"), Qt::CaseInsensitive) || QFileInfo(file).isDir();
}

}  // namespace

void PlayerWindow::dragEnterEvent(QDragEnterEvent* event) {
  for (const QUrl& url : event->mimeData()->urls()) {
    if (IsDroppable(url)) {
      event->acceptProposedAction();
      return;
    }
  }
}

void PlayerWindow::dropEvent(QDropEvent* event) {
  std::vector<std::string> paths;
  for (const QUrl& url : event->mimeData()->urls()) {
    if (IsDroppable(url)) {
      // The file name's own bytes, also where they are no UTF-8 text.
      paths.push_back(
          QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString());
    }
  }
  if (paths.empty()) return;
  event->acceptProposedAction();
  OpenClipFiles(paths);
}

}  // namespace halvo
