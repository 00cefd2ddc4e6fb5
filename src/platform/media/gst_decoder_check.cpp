/*
 * Checks the required decoders against GStreamer's registry: each element is looked up as a
 * factory, and the missing ones become a package message.
 */
#include "platform/media/gst_decoder_check.h"

#include <gst/gst.h>

#include "platform/media/decoder_requirements.h"

namespace halvo {

bool ElementInstalled(std::string_view element) {
  GstElementFactory* factory = gst_element_factory_find(std::string(element).c_str());
  if (factory == nullptr) return false;
  gst_object_unref(factory);
  return true;
}

std::optional<std::u16string> CheckDecoders() { return MissingDecoderMessage(ElementInstalled); }

}  // namespace halvo
