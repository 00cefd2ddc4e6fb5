#include "platform/media/gst_runtime.h"

#include <gst/gst.h>
#include <gst/pbutils/pbutils.h>

namespace halvo {

void InitMediaRuntime(int* argc, char*** argv) {
  gst_init(argc, argv);
  // Describes missing plug-ins in the user's language.
  gst_pb_utils_init();
}

void ShutdownMediaRuntime() { gst_deinit(); }

}  // namespace halvo
