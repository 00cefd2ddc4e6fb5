/*
 * Turns on GStreamer's leaks tracer for a test program, reports at shutdown whether it warned of
 * leaks, and lets a test count objects made and freed over a span. StartMediaRuntimeWithLeakCheck
 * has to run before InitMediaRuntime, so that the tracer setting and the log writer are in place
 * when GStreamer starts. NoteLeakWarning sets the shared flag while ShutdownMediaRuntime runs, and
 * EndMediaRuntimeWithoutLeaks reads it afterwards. MediaObjectTally holds its own reference to the
 * active leaks tracer and drives that tracer's activity-tracking signals.
 */
#include "support/media_leak_check.h"

#include <gst/gst.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/media/gst_runtime.h"

namespace halvo {
namespace {

// Atomic because it is set from the log writer, which runs on whatever thread logs.
std::atomic<bool> leaksReported{false};

// The tracer tells of leaks with a warning while GStreamer shuts down; it is noted here and
// printed as usual.
GLogWriterOutput NoteLeakWarning(GLogLevelFlags level, const GLogField* fields, gsize count,
                                 gpointer data) {
  for (gsize i = 0; i < count; ++i) {
    // A negative length marks the value as a nul-terminated string; other fields may hold binary
    // data and are not searched.
    if (std::strcmp(fields[i].key, "MESSAGE") == 0 && fields[i].length < 0 &&
        std::strstr(static_cast<const char*>(fields[i].value), "Leaks detected") != nullptr) {
      leaksReported = true;
    }
  }
  // Every message still goes to GLib's default writer, so the output is unchanged.
  return g_log_writer_default(level, fields, count, data);
}

// A new reference to the first active GstLeaksTracer, or null when none runs, as when GST_TRACERS
// names other tracers.
GstTracer* LeaksTracer() {
  GstTracer* found = nullptr;
  GList* tracers = gst_tracing_get_active_tracers();
  for (GList* t = tracers; t != nullptr; t = t->next) {
    if (found == nullptr && std::strcmp(G_OBJECT_TYPE_NAME(t->data), "GstLeaksTracer") == 0) {
      found = GST_TRACER(gst_object_ref(t->data));
    }
  }
  // The list holds its own references, and all of them are dropped here; the extra reference keeps
  // the found tracer alive.
  g_list_free_full(tracers, gst_object_unref);
  return found;
}

}  // namespace

void StartMediaRuntimeWithLeakCheck(int* argc, char*** argv) {
  // FALSE keeps a GST_TRACERS value already set.
  g_setenv("GST_TRACERS", "leaks", FALSE);
  g_log_set_writer_func(NoteLeakWarning, nullptr, nullptr);
  InitMediaRuntime(argc, argv);
}

bool EndMediaRuntimeWithoutLeaks() {
  ShutdownMediaRuntime();
  if (leaksReported) {
    std::fprintf(stderr, "GStreamer objects were left alive (GST_DEBUG=GST_TRACER:7 lists them)\n");
  }
  return !leaksReported;
}

// Without the tracer the tally stays inactive and NetGain answers 0.
MediaObjectTally::MediaObjectTally() : tracer_(LeaksTracer()) {
  if (tracer_ != nullptr) g_signal_emit_by_name(tracer_, "activity-start-tracking");
}

MediaObjectTally::~MediaObjectTally() {
  if (tracer_ == nullptr) return;
  g_signal_emit_by_name(tracer_, "activity-stop-tracking");
  gst_object_unref(tracer_);
}

// Each checkpoint covers only the activity since the previous one, so gains_ adds it up. For
// example, two GstMessage made and one freed gives 1, and a later call with no new activity still
// gives 1.
int MediaObjectTally::NetGain(const char* typeName) {
  if (tracer_ == nullptr) return 0;
  GstStructure* checkpoint = nullptr;
  g_signal_emit_by_name(tracer_, "activity-get-checkpoint", &checkpoint);
  for (const auto& [field, sign] :
       {std::pair{"objects-created-list", 1}, std::pair{"objects-removed-list", -1}}) {
    const GValue* list = gst_structure_get_value(checkpoint, field);
    for (guint i = 0; list != nullptr && i < gst_value_list_get_size(list); ++i) {
      const GstStructure* entry = gst_value_get_structure(gst_value_list_get_value(list, i));
      gains_[gst_structure_get_string(entry, "type-name")] += sign;
    }
  }
  gst_structure_free(checkpoint);
  // A type never seen is inserted at 0.
  return gains_[typeName];
}

}  // namespace halvo
