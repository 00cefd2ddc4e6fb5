/*
 * Builds the camera-settings dialog from a control template, keeps its widgets in step with a
 * CamSetModel, and saves or formats the card on OK. One widget is created per template entry
 * inside a fixed-size client widget, named by its id number so control() can find it. Each
 * widget's user signal goes through Feed, which changes the model and then redraws every control
 * from it. OK either saves at once or formats on a worker thread, whose result comes back on the
 * UI thread to save to the chosen or remounted drive. While formatting_ is set, OK, Cancel, Escape
 * and the close box do nothing.
 */
#include "settings_window/camera_settings_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "common/dialog_units.h"
#include "controls/fitted_font.h"
#include "language/qt_text.h"
#include "language/text.h"
#include "platform/storage/drive_entries.h"
#include "recorder_config/cam_set_template.h"
#include "recorder_config/cam_set_texts.h"
#include "recorder_config/settings_file.h"
#include "settings_window/cam_set_widgets.h"

namespace halvo {
namespace {

using K = CamSetControlKind;
using C = CamSetControlId;

// A control's object name is its id as a number, for example id 7 gives "7". control() searches
// only client_'s direct children for that name, so each id must appear once in the template.
QString ObjectName(CamSetControlId id) { return QString::number(static_cast<int>(id)); }

// A closed drop-down is as high as an edit; the template's height includes the open list.
constexpr int kClosedComboUnits = 14;

// Maps each template kind to a new widget under `parent`. Only the drop-down list gets the
// notifying combo box, and the default push button is the one Enter presses in a QDialog.
QWidget* CreateWidget(const CamSetControlTemplate& t, QWidget* parent) {
  switch (t.kind) {
    case K::Label: {
      auto* label = new QLabel(parent);
      label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      return label;
    }
    case K::GroupBox:
      return new QGroupBox(parent);
    case K::DropDownList:
      return new DropDownNotifyingComboBox(parent);
    case K::DropDownCombo: {
      auto* combo = new QComboBox(parent);
      combo->setEditable(true);
      // Only the chosen entry counts; typed text never becomes an entry.
      combo->setInsertPolicy(QComboBox::NoInsert);
      return combo;
    }
    case K::RadioButton:
      return new QRadioButton(parent);
    case K::CheckBox:
      return new QCheckBox(parent);
    case K::NumberEdit: {
      auto* edit = new QLineEdit(parent);
      edit->setValidator(
          new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
      return edit;
    }
    case K::UpperCaseEdit:
      return new QLineEdit(parent);
    case K::Spin:
      return new SpinArrows(parent);
    case K::PushButton:
      return new QPushButton(parent);
    case K::DefaultPushButton: {
      auto* button = new QPushButton(parent);
      button->setDefault(true);
      return button;
    }
  }
  return nullptr;
}

void Place(QWidget& widget, TemplateRect units, bool combo) {
  // `units` is a copy, so the template keeps its full height and only the placed box is shortened.
  if (combo) units.height = kClosedComboUnits;
  const TemplateRect r = DialogUnitsToPixels(units);
  widget.setGeometry(r.x, r.y, r.width, r.height);
}

QString TextOf(const QWidget& widget) {
  if (const auto* label = qobject_cast<const QLabel*>(&widget)) return label->text();
  // Only labels, check boxes and radio buttons are put in textFits_, so anything here that is not
  // a label is a button.
  return qobject_cast<const QAbstractButton*>(&widget)->text();
}

QStringList ToQStrings(const std::vector<std::u16string>& texts) {
  QStringList list;
  for (const std::u16string& text : texts) list << ToQString(text);
  return list;
}

}  // namespace

// host_ and formatPrompts_ both read services_, which is declared first and so is built before
// them.
CameraSettingsDialog::CameraSettingsDialog(CamSetServices services, QWidget* parent)
    : QDialog(parent),
      services_(std::move(services)),
      host_(services_.readPlayer, *services_.drives, *services_.prompts),
      formatPrompts_(*services_.prompts, *this) {
  setObjectName(QStringLiteral("CameraSettingsDialog"));
  setModal(true);
  // The template is laid out for an 8-point dialog font.
  QFont dialogFont = font();
  dialogFont.setPointSize(8);
  setFont(dialogFont);
  // The widgets must exist before ShowModel and WireRoutes look them up by id, and model_ must
  // exist before ShowModel reads it.
  CreateControls();
  CreateBusyPanel();
  model_ = std::make_unique<CamSetModel>(host_);
  ShowModel();
  WireRoutes();
}

CameraSettingsDialog::~CameraSettingsDialog() {
  // A running format is never cut short: its prompts still need this thread.
  closing_ = true;
  while (!formatDone_) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  // The thread may already have been joined if FormatEnded ran inside the loop above.
  if (formatWorker_.joinable()) formatWorker_.join();
}

QWidget* CameraSettingsDialog::control(CamSetControlId id) const {
  return client_->findChild<QWidget*>(ObjectName(id), Qt::FindDirectChildrenOnly);
}

void CameraSettingsDialog::CreateControls() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // A fixed-size constraint with no margins makes the dialog exactly as large as the client, which
  // is the template's size in pixels.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  const TemplateRect size = DialogUnitsToPixels(kCamSetDialogUnits);
  client_ = new QWidget(this);
  client_->setFixedSize(size.width, size.height);
  layout->addWidget(client_);

  for (const CamSetControlTemplate& t : CamSetControls()) {
    QWidget* widget = CreateWidget(t, client_);
    widget->setObjectName(ObjectName(t.id));
    Place(*widget, t.units, t.kind == K::DropDownList || t.kind == K::DropDownCombo);
    if (t.kind == K::Label || t.kind == K::CheckBox || t.kind == K::RadioButton) {
      // The template width becomes the text's minimum and the room to its right becomes the
      // maximum. `fitted` starts empty, so every non-empty text is fitted on the first pass.
      const TemplateRect room{t.units.x, t.units.y, RoomToTheRight(t.id), t.units.height};
      textFits_.push_back({widget, widget->width(), DialogUnitsToPixels(room).width, {}});
    }
    if ((t.kind == K::DropDownList || t.kind == K::DropDownCombo) && t.id != C::Drive) {
      entryFits_.push_back(qobject_cast<QComboBox*>(widget));
    }
    // Frames sit behind the controls they hold.
    if (t.kind == K::GroupBox) widget->lower();
  }
  // There are two radio groups, starting at BandingAuto and LcdMore. A QButtonGroup is exclusive
  // by default, so switching one button on switches the others in its group off.
  for (C first : {C::BandingAuto, C::LcdMore}) {
    auto* group = new QButtonGroup(client_);
    for (C id : RadioGroupOf(first)) group->addButton(control<QRadioButton>(id));
  }
  // Word wrap must be on before the first FitTexts, so this label takes the wrapped branch there.
  control<QLabel>(C::ClipLengthLabel)->setWordWrap(true);
}

void CameraSettingsDialog::CreateBusyPanel() {
  busyPanel_ = new QFrame(this);
  busyPanel_->setObjectName(QStringLiteral("busy"));
  busyPanel_->setFrameShape(QFrame::StyledPanel);
  busyPanel_->setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(busyPanel_);
  busyText_ = new QLabel(busyPanel_);
  busyText_->setWordWrap(true);
  auto* indicator = new QProgressBar(busyPanel_);
  indicator->setRange(0, 0);  // busy, no known end
  indicator->setTextVisible(false);
  layout->addWidget(busyText_);
  layout->addWidget(indicator);
  // The panel is a child of the dialog, not of client_, so disabling the client in SetBusy leaves
  // the panel enabled.
  const TemplateRect r = DialogUnitsToPixels({60, 90, 226, 44});
  busyPanel_->setGeometry(r.x, r.y, r.width, r.height);
  busyPanel_->hide();
}

void CameraSettingsDialog::ShowControl(CamSetControlId id, QWidget& widget) {
  const CamSetControl& c = model_->control(id);
  widget.setVisible(c.visible);
  widget.setEnabled(c.enabled);
  const QString text = ToQString(c.text);
  if (auto* label = qobject_cast<QLabel*>(&widget)) {
    label->setText(text);
  } else if (auto* group = qobject_cast<QGroupBox*>(&widget)) {
    group->setTitle(text);
  } else if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
    button->setText(text);
    // An exclusive group keeps one button on: only switching on is ever needed.
    if (c.checked || !qobject_cast<QRadioButton*>(button)) button->setChecked(c.checked);
  } else if (auto* combo = qobject_cast<QComboBox*>(&widget)) {
    const QStringList entries = ToQStrings(c.entries);
    QStringList shown;
    for (int i = 0; i < combo->count(); ++i) shown << combo->itemText(i);
    // The entries are rebuilt only when the model's list differs from the shown one. The selection
    // is set either way, and an index of -1 leaves the box empty.
    if (shown != entries) {
      combo->clear();
      combo->addItems(entries);
    }
    combo->setCurrentIndex(c.selection);
    // An entry the closed box shortens shows whole here.
    if (qobject_cast<DropDownNotifyingComboBox*>(combo)) combo->setToolTip(combo->currentText());
  } else if (auto* edit = qobject_cast<QLineEdit*>(&widget)) {
    // A maxLength of 0 leaves the edit's current limit in place.
    if (c.maxLength != 0) edit->setMaxLength(static_cast<int>(c.maxLength));
    // setText moves the cursor to the end, so the text is replaced only when it changed, and the
    // old cursor is put back, clamped to the new length: a cursor at 5 in a text cut to 3 ends at
    // 3.
    if (edit->text() != text) {
      const int cursor = edit->cursorPosition();
      edit->setText(text);
      edit->setCursorPosition(std::min(cursor, static_cast<int>(text.size())));
    }
  }
}

void CameraSettingsDialog::ShowModel() {
  setWindowTitle(ToQString(model_->title()));
  for (const CamSetControlTemplate& t : CamSetControls()) {
    QWidget* widget = control(t.id);
    // While the widget is brought up to date, its signals are blocked, so setting its state
    // reaches no connected slot.
    const QSignalBlocker quiet(widget);
    ShowControl(t.id, *widget);
  }
  FitTexts();
}

// Our fonts run wider than the one the template was made for: a text grows into the free
// room to its right rather than being cut, and where that room is not enough its font shrinks.
void CameraSettingsDialog::FitTexts() {
  for (TextFit& fit : textFits_) {
    const QString text = TextOf(*fit.widget);
    // A text that has not changed keeps the font and width it was last fitted to.
    if (text == fit.fitted) continue;
    fit.fitted = text;
    // Resetting to the dialog's font first lets a text that got shorter grow back after an earlier
    // shrink.
    fit.widget->setFont(font());
    auto* label = qobject_cast<QLabel*>(fit.widget);
    if (label != nullptr && label->wordWrap()) {
      // Wrapped: the lines take the whole room and must fit the height.
      label->resize(fit.maximum, label->height());
      ShrinkFontUntil(*label,
                      [&] { return label->heightForWidth(fit.maximum) <= label->height(); });
      continue;
    }
    // The font shrinks until the natural width fits the maximum, then the width is clamped: with a
    // minimum of 60 and a maximum of 100, a hint of 80 gives 80 and a hint of 40 gives 60.
    ShrinkFontUntil(*fit.widget, [&] { return fit.widget->sizeHint().width() <= fit.maximum; });
    fit.widget->resize(std::clamp(fit.widget->sizeHint().width(), fit.minimum, fit.maximum),
                       fit.widget->height());
  }
  // Every entry must fit the edit field, not just the chosen one, so the font does not change when
  // the selection does.
  for (QComboBox* combo : entryFits_) {
    const int field = ComboTextWidth(*combo);
    ShrinkFontUntil(*combo, [&] {
      for (int i = 0; i < combo->count(); ++i) {
        if (combo->fontMetrics().horizontalAdvance(combo->itemText(i)) > field) return false;
      }
      return true;
    });
  }
}

template <typename Action>
void CameraSettingsDialog::Feed(Action action) {
  action(*model_);
  ShowModel();
}

void CameraSettingsDialog::WireRoutes() {
  for (const CamSetControlTemplate& t : CamSetControls()) {
    const C id = t.id;
    QWidget* widget = control(id);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
      // textEdited fires only for the user's typing, not for setText, so ShowControl's own updates
      // do not come back in here.
      connect(edit, &QLineEdit::textEdited, this, [this, id](const QString& text) {
        Feed([&](CamSetModel& m) { m.TypeText(id, ToU16(text)); });
      });
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
      // activated fires only when the user chooses an entry, not when setCurrentIndex is called.
      connect(combo, &QComboBox::activated, this,
              [this, id](int index) { Feed([&](CamSetModel& m) { m.Select(id, index); }); });
    } else if (auto* spin = qobject_cast<SpinArrows*>(widget)) {
      connect(spin, &SpinArrows::stepped, this,
              [this, id](int delta) { Feed([&](CamSetModel& m) { m.StepSpin(id, delta); }); });
    } else if (qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget)) {
      // clicked comes from the user or click(), not from setChecked, so ShowControl checking a
      // button is not fed back.
      connect(qobject_cast<QAbstractButton*>(widget), &QAbstractButton::clicked, this,
              [this, id] { Feed([&](CamSetModel& m) { m.Click(id); }); });
    }
  }
  // The model refreshes the drive entries before the list opens, and showPopup emits this before
  // it measures, so the new entries set the list's width.
  connect(control<DropDownNotifyingComboBox>(C::Drive), &DropDownNotifyingComboBox::aboutToDropDown,
          this, [this] { Feed([](CamSetModel& m) { m.DropDown(C::Drive); }); });
  connect(control<QPushButton>(C::Ok), &QPushButton::clicked, this, &CameraSettingsDialog::OnOk);
  connect(control<QPushButton>(C::Cancel), &QPushButton::clicked, this,
          &CameraSettingsDialog::reject);
}

void CameraSettingsDialog::reject() {
  if (!formatting_) QDialog::reject();
}

void CameraSettingsDialog::closeEvent(QCloseEvent* event) {
  if (formatting_) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void CameraSettingsDialog::OnOk() {
  if (formatting_) return;
  if (model_->FormatRequested()) {
    StartFormat();
  } else {
    Save(model_->ChosenDrive());
  }
}

void CameraSettingsDialog::StartFormat() {
  const std::string drive = model_->ChosenDrive();
  const bool quickFormat = services_.readPlayer().quickFormat;
  // The busy state is set before the thread starts, so OK, Cancel, Escape and the close box are
  // already blocked.
  SetBusy(true, drive);
  formatDone_ = false;
  // The worker uses `this`, which the destructor keeps alive until formatDone_ is set and the
  // thread is joined. Its prompts go through formatPrompts_, which waits on the UI thread.
  formatWorker_ = std::thread([this, drive, quickFormat] {
    const FormatOutcome outcome =
        services_.formatter->FormatCard(drive, quickFormat, formatPrompts_);
    // Done before the hand-over, whose event wakes a destructor waiting for it.
    formatDone_ = true;
    // A queued call runs FormatEnded on this dialog's thread once the event loop picks it up,
    // after the worker has set formatDone_.
    QMetaObject::invokeMethod(
        this, [this, outcome, drive] { FormatEnded(outcome, drive); }, Qt::QueuedConnection);
  });
}

void CameraSettingsDialog::FormatEnded(FormatOutcome outcome, const std::string& drive) {
  // By the time this runs, the worker has posted this call and is only returning, so the join does
  // not wait on the format.
  if (formatWorker_.joinable()) formatWorker_.join();
  // closing_ means the destructor is waiting, so no widget is touched and nothing is saved.
  if (closing_) return;
  SetBusy(false);
  // These two outcomes save to the drive as chosen, with the card not remounted.
  if (outcome == FormatOutcome::Declined || outcome == FormatOutcome::Refused) {
    Save(drive);
    return;
  }
  // The desktop may mount the fresh card elsewhere; unmounted and not back, the entry is an
  // empty folder of the local disk now and must not receive the settings.
  const std::string mountedAt = outcome == FormatOutcome::CardNotMounted
                                    ? std::string()
                                    : services_.formatter->MountPointAfterFormat(drive);
  // Without a mount point, or without a card there, the user is warned with the drive's name and
  // nothing is saved; the dialog stays open and enabled.
  if (mountedAt.empty() || !CardMountedAt(*services_.drives, mountedAt)) {
    services_.prompts->ShowMessage(FormatText(kCardGoneText, drive.c_str()), kApplicationName,
                                   PromptIcon::Warning);
    return;
  }
  Save(mountedAt);
}

void CameraSettingsDialog::SetBusy(bool busy, const std::string& drive) {
  formatting_ = busy;
  client_->setEnabled(!busy);
  // When leaving the busy state, the default empty drive still sets the text, but the panel is
  // then hidden.
  busyText_->setText(ToQString(FormatText(kFormattingText, drive.c_str())));
  busyPanel_->setVisible(busy);
  // The panel was created after the client, and raising it keeps it drawn on top.
  busyPanel_->raise();
}

void CameraSettingsDialog::Save(const std::string& drive) {
  CameraSettings settings = model_->SettingsFromControls();
  // The given drive replaces the model's choice, because after a format the card may be mounted
  // somewhere else.
  settings.targetDrive = drive;
  if (SaveSettingsFile(settings, services_.readPlayer().languageId, *services_.prompts,
                       services_.clock)) {
    // The dialog closes only when the file was saved; otherwise a warning is shown and the dialog
    // stays open for another try.
    accept();
    return;
  }
  services_.prompts->ShowMessage(kSaveFailedText, kSaveFailedCaption, PromptIcon::Warning);
}

}  // namespace halvo
