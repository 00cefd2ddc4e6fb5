/*
 * Tests how missing GStreamer elements are turned into a user message and into the distribution
 * packages that supply them, and how pipeline events become a clip problem. MissingDecoderMessage
 * and PackagesForDecoder take a predicate that reports whether an element is installed, and these
 * tests build that predicate from a set of absent element names. PlaybackProblem gets a list of
 * events and, optionally, the same kind of predicate. Missing-decoder events outrank a generic
 * error event in its result.
 */
#include "platform/media/decoder_requirements.h"

#include <gtest/gtest.h>

#include <set>

#include "language/text.h"
#include "platform/media/playback_problem.h"

namespace halvo {
namespace {

// Turns the set of absent names into the installed-predicate and converts the UTF-16 message to
// UTF-8 so the checks can use std::string::find.
std::optional<std::string> MessageWithout(std::set<std::string_view> missing) {
  const std::optional<std::u16string> message =
      MissingDecoderMessage([&](std::string_view element) { return !missing.contains(element); });
  // No message is passed on as nullopt, so the empty-set case can be compared directly.
  if (!message) return std::nullopt;
  return ToUtf8(*message);
}

TEST(DecoderRequirementsTest, NamesEachMissingPackageOnce) {
  EXPECT_EQ(MessageWithout({}), std::nullopt);

  const std::string good = *MessageWithout({"jpegdec"});
  EXPECT_NE(good.find("jpegdec"), std::string::npos);
  EXPECT_NE(good.find("gstreamer1.0-plugins-good"), std::string::npos);
  // Only the package of the absent element is named: jpegdec brings in plugins-good but not libav.
  EXPECT_EQ(good.find("gstreamer1.0-libav"), std::string::npos);

  const std::string libav = *MessageWithout({"avdec_mpeg4"});
  EXPECT_NE(libav.find("gstreamer1.0-libav"), std::string::npos);
  EXPECT_EQ(libav.find("plugins-good"), std::string::npos);

  // The set sorts its names alphabetically, yet the message lists them as avidemux, jpegdec,
  // avdec_mpeg4, so the order comes from the message function and not from the set.
  const std::string all = *MessageWithout({"avidemux", "jpegdec", "avdec_mpeg4"});
  EXPECT_NE(all.find("avidemux, jpegdec, avdec_mpeg4"), std::string::npos);
  EXPECT_NE(all.find("gstreamer1.0-plugins-good gstreamer1.0-libav"), std::string::npos);
  // find and rfind meeting means plugins-good occurs exactly once, although two of its elements
  // are missing.
  EXPECT_EQ(all.find("plugins-good"), all.rfind("plugins-good"));
}

TEST(DecoderRequirementsTest, MissingDecodersComeFromThePipelineMessages) {
  // The media type is what follows "decoder-" in the last '|' field, with the caps fields after
  // the comma dropped; a request that is not for a decoder, such as a URI source, gives an empty
  // string.
  EXPECT_EQ(DecoderMediaType("gstreamer|1.0|halvo-player|H.264 (Main Profile) decoder|"
                             "decoder-video/x-h264, profile=(string)main"),
            "video/x-h264");
  EXPECT_EQ(DecoderMediaType("gstreamer|1.0|p|MPEG-1 Layer 3 (MP3) decoder|decoder-audio/mpeg"),
            "audio/mpeg");
  EXPECT_EQ(DecoderMediaType("gstreamer|1.0|p|RTSP protocol source|urisource-rtsp"), "");

  using K = MediaEvent::Kind;
  // The H.264 event repeats, and the last event is a plain error, to check deduplication and that
  // missing decoders outrank the error.
  const std::vector<MediaEvent> events{
      {K::kMissingDecoder, 1, kMediaOk, "H.264 decoder", "video/x-h264"},
      {K::kMissingDecoder, 1, kMediaOk, "Windows Media Audio 9 decoder", "audio/x-wma"},
      {K::kMissingDecoder, 1, kMediaOk, "H.264 decoder", "video/x-h264"},
      {K::kMissingDecoder, 1, kMediaOk, "Odd decoder", "video/x-odd"},
      {K::kError, 1, MediaErrorCode(1, 12), "Your GStreamer installation is missing a plug-in.",
       ""},
  };
  const ClipProblem missing = PlaybackProblem(events);
  EXPECT_EQ(missing.kind, ClipProblemKind::MissingDecoder);
  // The repeated H.264 event appears once, and first-arrival order is kept; the WMA and unknown
  // types add nothing to the package list.
  EXPECT_EQ(missing.detail, "H.264 decoder, Windows Media Audio 9 decoder, Odd decoder");
  // Without a look at what is installed, every package of the H.264 chain is named.
  EXPECT_EQ(missing.package, "gstreamer1.0-plugins-bad gstreamer1.0-libav");

  // With only the error event, the problem is the generic NotPlayable and the error text becomes
  // the detail.
  const ClipProblem broken = PlaybackProblem({events.back()});
  EXPECT_EQ(broken.kind, ClipProblemKind::NotPlayable);
  EXPECT_EQ(broken.detail, "Your GStreamer installation is missing a plug-in.");
}

// H.264 in AVI leaves the demuxer unparsed: with the decoder installed and the parser missing,
// the parser's package is the one to install.
TEST(DecoderRequirementsTest, TheMissingElementsPackageIsNamed) {
  // The set is captured by value, so the returned predicate stays valid after the temporary set is
  // gone.
  const auto without = [](std::set<std::string_view> missing) {
    return [missing](std::string_view element) { return !missing.contains(element); };
  };
  // With one element of the H.264 chain absent, only its package is named; with no predicate, both
  // are.
  EXPECT_EQ(PackagesForDecoder("video/x-h264", without({"h264parse"})), "gstreamer1.0-plugins-bad");
  EXPECT_EQ(PackagesForDecoder("video/x-h264", without({"avdec_h264"})), "gstreamer1.0-libav");
  EXPECT_EQ(PackagesForDecoder("video/x-h264"), "gstreamer1.0-plugins-bad gstreamer1.0-libav");
  EXPECT_EQ(PackagesForDecoder("image/jpeg", without({"jpegdec"})), "gstreamer1.0-plugins-good");
  // A media type with no known chain gives an empty package string.
  EXPECT_EQ(PackagesForDecoder("video/x-odd"), "");

  using K = MediaEvent::Kind;
  // PlaybackProblem hands its predicate on to the package lookup, so only the parser's package is
  // reported.
  const ClipProblem problem = PlaybackProblem(
      {{K::kMissingDecoder, 1, kMediaOk, "ITU H.264", "video/x-h264"}}, without({"h264parse"}));
  EXPECT_EQ(problem.package, "gstreamer1.0-plugins-bad");
}

}  // namespace
}  // namespace halvo
