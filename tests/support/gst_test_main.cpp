// Runs GoogleTest with the media runtime up and GStreamer's leak check around it.
#include <gtest/gtest.h>

#include "support/media_leak_check.h"

int main(int argc, char** argv) {
  halvo::StartMediaRuntimeWithLeakCheck(&argc, &argv);
  ::testing::InitGoogleTest(&argc, argv);
  int status = RUN_ALL_TESTS();
  if (!halvo::EndMediaRuntimeWithoutLeaks()) status = 1;
  return status;
}
