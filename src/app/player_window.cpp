/*
 * Builds the player dialog and handles its Enter key and file drops. The constructor runs a fixed
 * order. CreateControls makes the menu bar, the client area with its template widgets, the
 * playlist, the volume control and the hidden timeline strip. OnInitDialog then sets the language,
 * status bar, icons and the controller's frame sink and sequence, and the routes, playback, keys
 * and full screen are wired after that. The destructor unhooks the controller from the window, its
 * playlist and its video area.
 */
#include "app/player_window.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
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
  // This must follow CreateControls: it uses widgets_, playlist_ and the video area that
  // CreateControls made.
  OnInitDialog();
  WireRoutes();
  WirePlayback();
  WireKeys();
  // This comes last because it needs the status bar made in OnInitDialog. Until fullScreen_ is
  // set, LayOutControls returns at once, so resizes during construction lay out nothing.
  SetUpFullScreen();
}

PlayerWindow::~PlayerWindow() {
  cardScan_.reset();
  cardExport_.reset();  // cancelled: its file is removed
  // Members are destroyed before services_, which holds the controller. Its signals, its sequence
  // and its frame sink are cut here so that the controller keeps nothing pointing at this window,
  // playlist_ or the video area.
  playback().disconnect(this);
  playback().SetSequence(nullptr);
  playback().Close();
  playback().SetFrameSink(nullptr);
}

void PlayerWindow::CreateControls() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // Never smaller than the template; larger, the controls follow their anchors.
  layout->setSizeConstraint(QLayout::SetMinimumSize);
  menuBar_ = new QMenuBar(this);
  // The layout places the menu bar above the client area, not inside it.
  layout->setMenuBar(menuBar_);

  // The template's size in pixels becomes the client's minimum. With SetMinimumSize, the window
  // cannot shrink below it.
  const TemplateRect client = DialogUnitsToPixels(kPlayerWindowUnits);
  client_ = new QWidget(this);
  client_->setObjectName(QStringLiteral("client"));
  client_->setMinimumSize(client.width, client.height);
  layout->addWidget(client_);

  widgets_ = CreatePlayerWidgets(client_);
  // Each entry's summary is asked of PlaylistSummary, so the playlist shows what the card knows of
  // a clip.
  playlist_ = std::make_unique<Playlist>(
      *widgets_.playList, [this](const std::string& path) { return PlaylistSummary(path); });
  // The volume bar and the voice button are bound to the controller here, so the controller must
  // already exist.
  volume_ = std::make_unique<VolumeControl>(*widgets_.volumeBar, *widgets_.voice, playback());
  // Above the seek bar once a card with a timeline is open.
  strip_ = new TimelineStrip(client_);
  strip_->hide();
  // Converts the UTF-16 shape texts into the QStringList that FitFontToTexts takes.
  const auto shapes = [](const std::vector<std::u16string>& texts) {
    QStringList list;
    for (const std::u16string& text : texts) list << ToQString(text);
    return list;
  };
  FitFontToTexts(*widgets_.elapsedLabel, shapes(ElapsedLabelShapes()));
  FitFontToTexts(*widgets_.totalLabel, shapes(TotalLabelShapes()));
}

void PlayerWindow::SetUpFullScreen() {
  std::vector<QWidget*> bar;
  // Widgets keep their template order on the full-screen bar. The status bar is added last, after
  // all template controls.
  for (const auto& [id, widget] : widgets_.inTemplateOrder) {
    if (OnFullScreenBar(id)) bar.push_back(widget);
  }
  bar.push_back(statusBar_);  // the speed and the time of day
  // FullScreenMode calls LayOutControls back, so each switch in or out of full screen lays the
  // controls out again.
  fullScreen_ = new FullScreenMode(*this, *menuBar_, *widgets_.videoArea, std::move(bar),
                                   [this] { LayOutControls(); });
}

void PlayerWindow::CreateStatusBar() {
  const TemplateRect client = DialogUnitsToPixels(kPlayerWindowUnits);
  statusBar_ = new StatusBar(client_);
  // Placed at the template's size; LayOutControls later stretches it to the client's real width.
  statusBar_->setGeometry(0, client.height - StatusBar::kHeight, client.width, StatusBar::kHeight);
  statusBar_->show();
  statusBar_->SetParts(StatusPaneRightEdges(statusBar_->width()));
  const StatusPaneLabels& l = state_->labels;
  // labels[i] goes to kLabelledPanes[i], so the two must list the panes in the same order.
  const std::array<std::u16string_view, kStatusPaneCount> labels{
      l.fileNameLabel,   l.speedLabel,     l.zoomLabel,
      l.resolutionLabel, l.frameRateLabel, l.recordDateLabel};
  for (int i = 0; i < kStatusPaneCount; ++i) {
    statusBar_->SetPaneText(kLabelledPanes[i], ToQString(labels[i]));
  }
}

void PlayerWindow::OnInitDialog() {
  PlayerState& s = *state_;
  // The icon at seven sizes is no part of the first picture: it is rendered just after it.
  AfterFirstPaint(*widgets_.videoArea, [this] { setWindowIcon(ApplicationIcon()); });
  // The start language is chosen from the kept choice, the system locale's language and the
  // languages the capabilities allow. This runs before CreateStatusBar, which reads its pane
  // labels from state_->labels.
  ApplyLanguage(StartLanguage(KeptLanguage(), SystemLanguageFromLocale(services_.localeName),
                              s.capabilities.languages));
  CreateStatusBar();
  SetUpButtonIcons();

  const OsProbeOutcome os = ProbeOsVersion(services_.readOsVersion(), s.quickFormat);
  // The probe's quickFormat replaces the state's value, and both messages may show, one after the
  // other.
  s.quickFormat = os.quickFormat;
  if (os.showServer2003Message) ShowMessage(kServer2003Message);
  if (!os.result) ShowMessage(kOsVersionFailedMessage);

  widgets_.seekBar->Repaint();
  ShowPanBars(false);
  // The motion-search level starts at 5.
  widgets_.searchLevel->setText(QStringLiteral("5"));

  // The media framework is ready from here on; a missing decoder is said once.
  playback().SetFrameSink(widgets_.videoArea);
  playback().SetSequence(playlist_.get());
  // The decoder check runs only after the controller has its sink and sequence. When it reports a
  // missing decoder, that one message is shown as a warning.
  if (auto missing = services_.checkDecoders()) ShowMessage(*missing, PromptIcon::Warning);

  // Motion search shows only when the capability is exactly 1.
  ShowMotionSearch(s.capabilities.showMotionSearch == 1);
}

void PlayerWindow::ShowMotionSearch(bool visible) {
  for (QWidget* widget :
       std::initializer_list<QWidget*>{widgets_.motionSearchGroup, widgets_.searchBack,
                                       widgets_.searchForward, widgets_.searchLevel}) {
    widget->setVisible(visible);
  }
}

void PlayerWindow::SetUpButtonIcons() {
  struct ButtonIcon {
    IconButton* button;
    IconId icon;
    IconDerivation idle;
  };
  constexpr IconDerivation kDimmed = ICON_DERIVE_DIMMED;
  const PlayerWidgets& w = widgets_;
  const ButtonIcon buttonIcons[] = {
      {w.backPlay, IconId::BackPlay, kDimmed},
      {w.play, IconId::Play, kDimmed},
      {w.pause, IconId::Pause, kDimmed},
      {w.stop, IconId::Stop, kDimmed},
      {w.faster, IconId::Faster, kDimmed},
      {w.slower, IconId::Slower, kDimmed},
      {w.stepForward, IconId::StepForward, kDimmed},
      {w.stepBack, IconId::StepBack, kDimmed},
      {w.zoomIn, IconId::ZoomIn, kDimmed},
      {w.searchBack, IconId::SearchBack, kDimmed},
      {w.searchForward, IconId::SearchForward, kDimmed},
      {w.voice, IconId::Voice, kDimmed},
  };
  // Each button derives all its state icons from one image, idling dimmed.
  for (const ButtonIcon& b : buttonIcons) b.button->SetStateIcons(IconImage(b.icon), b.idle);
  widgets_.voice->ShiftHoverBackground(-1);
}

void PlayerWindow::SetIconButtonTooltip(const ControlText& tooltip) {
  // tooltip.control must name an IconButton. Its text is followed by the key hint for the current
  // language.
  qobject_cast<IconButton*>(widgets_.Of(tooltip.control))
      ->SetTooltip(ToQString(tooltip.text) + KeyHintFor(tooltip.control, state_->languageId));
}

void PlayerWindow::ShowMessage(std::u16string_view text, PromptIcon icon) {
  // Every message is captioned with the application's name.
  services_.prompts->ShowMessage(text, kApplicationName, icon);
}

void PlayerWindow::SetPane(StatusPane pane, std::u16string_view label, std::u16string_view value) {
  // The pane shows the label directly followed by the value, with nothing put between them.
  statusBar_->SetPaneText(pane, ToQString(label) + ToQString(value));
}

void PlayerWindow::keyPressEvent(QKeyEvent* event) {
  // The hidden default button's command: Enter re-scans and the window stays open.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // Returning here keeps QDialog from treating Enter as a press of its default button, which
    // would close the dialog.
    ScanCurrentClip();
    return;
  }
  // All other keys, Escape among them, get QDialog's usual handling.
  QDialog::keyPressEvent(event);
}

namespace {

// A dropped clip, or a folder of clips.
bool IsDroppable(const QUrl& url) {
  // Only local files qualify; remote URLs are refused.
  if (!url.isLocalFile()) return false;
  const QString file = url.toLocalFile();
  // The extension test ignores case, so "CLIP.AVI" qualifies. A path that does not exist is never
  // a folder.
  return file.endsWith(QStringLiteral(".avi"), Qt::CaseInsensitive) || QFileInfo(file).isDir();
}

}  // namespace

void PlayerWindow::dragEnterEvent(QDragEnterEvent* event) {
  // One droppable URL among many is enough to accept the drag. With none, the event stays
  // unaccepted and the drop is refused.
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
  // When nothing dropped qualifies, the event is left unaccepted and nothing opens.
  if (paths.empty()) return;
  event->acceptProposedAction();
  OpenClipFiles(paths);
}

}  // namespace halvo
