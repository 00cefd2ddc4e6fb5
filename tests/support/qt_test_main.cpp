// Runs GoogleTest inside a QApplication so widget tests can build real windows, with the media
// runtime up as in the player and GStreamer's leak check around it.
#include <QApplication>

#include <gtest/gtest.h>

#include "support/media_leak_check.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  halvo::StartMediaRuntimeWithLeakCheck(&argc, &argv);
  int status = 0;
  {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    status = RUN_ALL_TESTS();
  }
  if (!halvo::EndMediaRuntimeWithoutLeaks()) status = 1;
  return status;
}
