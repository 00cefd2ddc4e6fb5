/*
 * A modal dialog that asks for a time of day, or a date and time when the card spans several days.
 * It reads the answer with `ReadGoToTime` against the given timeline. It closes only when the text
 * leads to a frame; any other result shows the problem in place and keeps the dialog open for
 * another try.
 */
#include "timeline/go_to_time_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "language/qt_text.h"
#include "language/text.h"
#include "language/timeline_texts.h"

namespace halvo {
namespace {

using namespace std::chrono;

QString TextOf(LanguageId language, TimelineText text) {
  return ToQString(TimelineTextFor(language, text));
}

}  // namespace

GoToTimeDialog::GoToTimeDialog(const CardTimeline& timeline, CardTime shown, LanguageId language,
                               QWidget* parent)
    : QDialog(parent),
      timeline_(timeline),
      day_(floor<days>(shown)),
      language_(language),
      severalDays_(timeline.Days().size() > 1),
      edit_(new QLineEdit(this)),
      problem_(new QLabel(this)) {
  setWindowTitle(TextOf(language, TimelineText::GoToTimeTitle));
  auto* layout = new QVBoxLayout(this);
  auto* prompt = new QLabel(
      TextOf(language, severalDays_ ? TimelineText::DateTimePrompt : TimelineText::TimePrompt),
      this);
  prompt->setBuddy(edit_);
  layout->addWidget(prompt);
  // The box starts with the shown time, selected so that typing replaces it.
  edit_->setText(QString::fromStdString(CardTimeText(shown, severalDays_)));
  edit_->selectAll();
  layout->addWidget(edit_);
  problem_->setWordWrap(true);
  problem_->hide();
  layout->addWidget(problem_);
  auto* buttons = new QDialogButtonBox(this);
  ok_ = buttons->addButton(TextOf(language, TimelineText::Ok), QDialogButtonBox::AcceptRole);
  ok_->setDefault(true);
  buttons->addButton(TextOf(language, TimelineText::Cancel), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &GoToTimeDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &GoToTimeDialog::reject);
  // `textEdited` fires only on user edits, so the problem stays visible after the programmatic
  // `setText` calls.
  connect(edit_, &QLineEdit::textEdited, problem_, &QLabel::hide);
  layout->addWidget(buttons);
}

// Overriding `accept` lets the OK button and the Enter key run the check first; only a reading
// with no problem is stored and closes the dialog.
void GoToTimeDialog::accept() {
  using Problem = GoToTimeReading::Problem;
  const GoToTimeReading reading = ReadGoToTime(edit_->text().toStdString(), day_, timeline_);
  switch (reading.problem) {
    case Problem::None:
      reading_ = reading;
      QDialog::accept();
      return;
    case Problem::NotATime:
      problem_->setText(TextOf(language_, severalDays_ ? TimelineText::DateTimeFormatProblem
                                                       : TimelineText::TimeFormatProblem));
      break;
    case Problem::AfterCardEnd:
      // A time past the card's end is answered with the time the card's recordings end.
      problem_->setText(
          ToQString(FilledTimelineText(language_, TimelineText::AfterCardEnd,
                                       FromUtf8(CardTimeText(timeline_.span().to, severalDays_)))));
      break;
  }
  // After either problem, focus and selection return to the box so the next entry replaces the
  // rejected text.
  problem_->show();
  edit_->setFocus();
  edit_->selectAll();
}

}  // namespace halvo
