/*
 * Implements Prompts with modal Qt message boxes and file dialogs. Each is parented to Owner(), so
 * it shows above the innermost modal window, else the active window, else a visible dialog. File
 * dialogs are built by MakeDialog from a FileDialogRequest, and each is deleted when its call
 * returns.
 */
#include "app/qt_prompts.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

#include "common/file_type_line.h"
#include "language/qt_text.h"

namespace halvo {
namespace {

// Error maps to Critical; None and any unlisted value fall through to NoIcon.
QMessageBox::Icon ToQIcon(PromptIcon icon) {
  switch (icon) {
    case PromptIcon::Information:
      return QMessageBox::Information;
    case PromptIcon::Warning:
      return QMessageBox::Warning;
    case PromptIcon::Error:
      return QMessageBox::Critical;
    case PromptIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

QString FilterOf(const FileDialogRequest& request) {
  return ToQString(FileTypeLine(request.filterText, request.filterPattern));
}

QFileDialog* MakeDialog(QWidget* owner, const FileDialogRequest& request) {
  auto* dialog = new QFileDialog(owner, ToQString(request.title));
  // The unique_ptr in the caller deletes the dialog. Closing must not delete it before
  // selectedFiles has been read.
  dialog->setAttribute(Qt::WA_DeleteOnClose, false);
  dialog->setNameFilter(FilterOf(request));
  // The suffix is appended when the user types a name without an extension.
  dialog->setDefaultSuffix(QString::fromStdString(request.defaultExtension));
  // An empty folder or name leaves the dialog's own default.
  if (!request.initialFolder.empty()) {
    dialog->setDirectory(QString::fromStdString(request.initialFolder));
  }
  if (!request.initialName.empty()) dialog->selectFile(QString::fromStdString(request.initialName));
  return dialog;
}

// The innermost modal window (the player while it runs, or a dialog open above it), else the
// active one. Before the window manager has activated the player (clips given on the command
// line open then) neither exists: the program's visible window is the owner all the same.
QWidget* Owner() {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  if (QWidget* active = QApplication::activeWindow()) return active;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->isVisible() && qobject_cast<QDialog*>(window) != nullptr) return window;
  }
  // With no visible dialog at all, the box has no owner.
  return nullptr;
}

}  // namespace

void QtPrompts::ShowMessage(std::u16string_view text, std::u16string_view caption,
                            PromptIcon icon) {
  QMessageBox box(ToQIcon(icon), ToQString(caption), ToQString(text), QMessageBox::Ok, Owner());
  box.exec();
}

bool QtPrompts::AskYesNo(std::u16string_view text, std::u16string_view caption, PromptIcon icon) {
  QMessageBox box(ToQIcon(icon), ToQString(caption), ToQString(text),
                  QMessageBox::Yes | QMessageBox::No, Owner());
  // Any answer other than Yes returns false.
  return box.exec() == QMessageBox::Yes;
}

std::vector<std::string> QtPrompts::ChooseOpenFiles(const FileDialogRequest& request) {
  std::unique_ptr<QFileDialog> dialog(MakeDialog(Owner(), request));
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setFileMode(request.multiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
  std::vector<std::string> files;
  // A cancelled dialog returns an empty list.
  if (dialog->exec() != QDialog::Accepted) return files;
  for (const QString& file : dialog->selectedFiles()) files.push_back(file.toStdString());
  return files;
}

std::optional<std::string> QtPrompts::ChooseSaveFile(const FileDialogRequest& request) {
  std::unique_ptr<QFileDialog> dialog(MakeDialog(Owner(), request));
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  // The dialog never asks about replacing an existing file; the caller must do that.
  dialog->setOption(QFileDialog::DontConfirmOverwrite);
  // A cancel, or no file chosen, gives nullopt; otherwise the first selected file is returned.
  if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return {};
  return dialog->selectedFiles().front().toStdString();
}

}  // namespace halvo
