#pragma once

#include <QDialog>
#include <chrono>
#include <optional>

#include "language/language_id.h"
#include "timeline/go_to_time.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace halvo {

// The small box of Go to Time: takes "hh:mm:ss" (a date and time on a card of several days),
// says what is wrong with a text it cannot use and stays open, and closes with the frame to show.
class GoToTimeDialog : public QDialog {
  Q_OBJECT
 public:
  // `timeline` outlives the box. `shown`: the time of the picture on screen, which fills the box
  // and names the day a time alone falls on.
  GoToTimeDialog(const CardTimeline& timeline, CardTime shown, LanguageId language,
                 QWidget* parent = nullptr);

  // The frame to show once the box was accepted; betweenClips says the time fell in a gap.
  const std::optional<GoToTimeReading>& reading() const { return reading_; }

  QLineEdit& timeEdit() const { return *edit_; }
  QLabel& problemLabel() const { return *problem_; }
  QPushButton& okButton() const { return *ok_; }

  void accept() override;

 private:
  const CardTimeline& timeline_;
  const std::chrono::local_days day_;
  const LanguageId language_;
  const bool severalDays_;
  QLineEdit* edit_;
  QLabel* problem_;
  QPushButton* ok_;
  std::optional<GoToTimeReading> reading_;
};

}  // namespace halvo
