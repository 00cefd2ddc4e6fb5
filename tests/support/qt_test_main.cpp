// Runs GoogleTest inside a QApplication so widget tests can build real windows, with the media
// runtime up as in the player and GStreamer's leak check around it. What the player keeps
// across runs goes to a configuration folder of this run, never to the user's, and each test
// starts with nothing kept.
#include <QApplication>
#include <QSettings>

#include <gtest/gtest.h>

#include "support/media_leak_check.h"
#include "support/temp_folder.h"

namespace {

class FreshKeptChoices : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Halvo"),
              QStringLiteral("halvo-player"))
        .clear();
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const halvo::TempFolder config;
  qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config.path()));
  halvo::StartMediaRuntimeWithLeakCheck(&argc, &argv);
  int status = 0;
  {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshKeptChoices);
    status = RUN_ALL_TESTS();
  }
  if (!halvo::EndMediaRuntimeWithoutLeaks()) status = 1;
  return status;
}
