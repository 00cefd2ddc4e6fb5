#pragma once

#include <QDialog>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/cam_set_control_ids.h"
#include "common/prompts.h"
#include "platform/storage/card_formatter.h"
#include "platform/storage/removable_drives.h"
#include "recorder_config/cam_set_model.h"
#include "recorder_config/local_time.h"
#include "settings_window/cam_set_host.h"
#include "settings_window/ui_thread_prompts.h"

class QComboBox;
class QFrame;
class QLabel;

namespace halvo {

// What the camera-settings dialog needs from outside; the player gives the real ones.
struct CamSetServices {
  Prompts* prompts = nullptr;
  RemovableDrives* drives = nullptr;
  CardFormatter* formatter = nullptr;
  std::function<CamSetPlayerReading()> readPlayer;
  LocalTimeSource clock = SystemLocalTime;
};

// The modal "Camera Setting" dialog: shows the dialog model in widgets, feeds what the user
// does back into it, and on OK formats the card when asked and saves settings.ini.
class CameraSettingsDialog : public QDialog {
  Q_OBJECT

 public:
  explicit CameraSettingsDialog(CamSetServices services, QWidget* parent = nullptr);
  ~CameraSettingsDialog() override;

  QWidget* control(CamSetControlId id) const;
  template <typename T>
  T* control(CamSetControlId id) const {
    return qobject_cast<T*>(control(id));
  }
  const CamSetModel& model() const { return *model_; }
  bool formatting() const { return formatting_; }

  // Escape and the close box act as Cancel, except while the card is being formatted.
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreateControls();
  void CreateBusyPanel();
  void WireRoutes();
  void ShowModel();
  void ShowControl(CamSetControlId id, QWidget& widget);
  void FitTexts();
  template <typename Action>
  void Feed(Action action);

  void OnOk();
  void StartFormat();
  void FormatEnded(FormatOutcome outcome, const std::string& drive);
  void SetBusy(bool busy, const std::string& drive = {});
  // Saves the controls' settings to `drive`, the chosen entry or where the card went.
  void Save(const std::string& drive);

  CamSetServices services_;
  DrivesCamSetHost host_;
  std::unique_ptr<CamSetModel> model_;
  QWidget* client_ = nullptr;
  // Texts may grow from their template width up to the room to their right, and where that is
  // not enough, their font shrinks.
  struct TextFit {
    QWidget* widget;
    int minimum;
    int maximum;
    QString fitted;  // the text the font was last fitted to
  };
  std::vector<TextFit> textFits_;
  // Lists whose entries show whole in the closed box (the drive list elides instead).
  std::vector<QComboBox*> entryFits_;
  QFrame* busyPanel_ = nullptr;
  QLabel* busyText_ = nullptr;

  UiThreadPrompts formatPrompts_;
  std::thread formatWorker_;
  std::atomic<bool> formatDone_ = true;
  bool formatting_ = false;
  bool closing_ = false;
};

}  // namespace halvo
