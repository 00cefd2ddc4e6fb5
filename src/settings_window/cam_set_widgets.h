#pragma once

#include <QComboBox>
#include <QWidget>

class QToolButton;

namespace halvo {

// The up and down arrows of a spin control without an edit of its own: it steps the
// number in its buddy edit.
class SpinArrows : public QWidget {
  Q_OBJECT

 public:
  explicit SpinArrows(QWidget* parent = nullptr);
  QToolButton* upButton() const { return up_; }
  QToolButton* downButton() const { return down_; }

 signals:
  void stepped(int delta);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QToolButton* up_;
  QToolButton* down_;
};

// A drop-down list that says when its list is about to open, so it can be filled first. Its
// open list is as wide as its longest entry; the closed box shortens a chosen entry too long for
// it in the middle (a path keeps its start and its end); the dialog shows it whole as the
// tooltip.
class DropDownNotifyingComboBox : public QComboBox {
  Q_OBJECT

 public:
  using QComboBox::QComboBox;
  void showPopup() override;

 signals:
  void aboutToDropDown();

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// The width the closed box of a combo box has for its text.
int ComboTextWidth(const QComboBox& combo);

}  // namespace halvo
