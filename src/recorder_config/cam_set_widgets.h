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

// A drop-down list that says when its list is about to open, so it can be filled first.
class DropDownNotifyingComboBox : public QComboBox {
  Q_OBJECT

 public:
  using QComboBox::QComboBox;
  void showPopup() override;

 signals:
  void aboutToDropDown();
};

}  // namespace halvo
