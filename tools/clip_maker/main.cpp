// halvo-make-clip: writes recorder-style AVI clips with real, decodable pictures
// for the player's tests.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <exception>

#include "avi_writer.h"
#include "jpeg_frames.h"
#include "mpeg4_frames.h"

namespace {

// "FROM:TO" with FROM <= TO.
bool ParseMotion(const std::string& text, halvo::ClipOptions& options) {
  // ParseMotion appends one stretch to options.motion and returns false, adding nothing, when the
  // text is not a well-formed FROM:TO.
  int from = 0;
  int to = 0;
  char tail = 0;
  // sscanf must fill exactly the two numbers. "10:40" gives 2 and passes, and "10:40x" also fills
  // the trailing character and gives 3. "40:10" fails the order check and "-1:5" the sign check,
  // while equal ends such as "7:7" are allowed.
  if (std::sscanf(text.c_str(), "%d:%d%c", &from, &to, &tail) != 2 || from < 0 || to < from) {
    return false;
  }
  // Stretches are kept in the order given and are not checked against --frames or against each
  // other.
  options.motion.push_back({from, to});
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  halvo::ClipOptions options;
  std::string output;
  std::string kind = "mjpeg";
  std::vector<std::string> motion;
  // ClipOptions starts out with a record name, so this dereference takes that default and offers
  // it as --record-name's default.
  std::string recordName = *options.recordName;
  bool noRecordName = false;

  CLI::App app{
      "Writes a recorder-style AVI clip: RIFF AVI, video stream first (MJPG with \"00db\" "
      "records, or MPEG-4 'FMP4' with \"00dc\" records flagged 0x10 on key frames), optional "
      "8 kHz PCM audio (\"01wb\"), the \"REC\\\" record name within the first 1024 bytes, "
      "movi and the idx1 index. The scene is still except for a checkerboard object that "
      "crosses it during --motion.",
      "halvo-make-clip"};
  app.add_option("output", output, "Clip file to write")->required();
  app.add_option("--frames", options.frames, "Number of video frames")
      ->default_val(options.frames)
      ->check(CLI::Range(1, 1000000));
  app.add_option("--scale", options.scale, "Video stream time scale (frame rate = rate/scale)")
      ->default_val(options.scale)
      ->check(CLI::Range(1u, 1000000u));
  app.add_option("--rate", options.rate, "Video stream rate")
      ->default_val(options.rate)
      ->check(CLI::Range(1u, 1000000u));
  app.add_option("--width", options.width, "Picture width in pixels")
      ->default_val(options.width)
      ->check(CLI::Range(8, 4096));
  app.add_option("--height", options.height, "Picture height in pixels")
      ->default_val(options.height)
      ->check(CLI::Range(8, 4096));
  app.add_option("--kind", kind, "Video kind: mjpeg (per-frame index) or mpeg4 (key-frame index)")
      ->default_val(kind)
      ->check(CLI::IsMember({"mjpeg", "mpeg4"}));
  app.add_option("--keyframe-every", options.keyframeEvery, "mpeg4: a key frame every N frames")
      ->default_val(options.keyframeEvery)
      ->check(CLI::Range(1, 100000));
  app.add_flag("--audio", options.audio, "Add an 8 kHz mono PCM stream (\"01wb\" records)");
  app.add_option("--record-name", recordName, "Up to 28 bytes written after \"REC\\\" (NUL padded)")
      ->default_val(recordName);
  app.add_flag("--no-record-name", noRecordName, "Write no \"REC\\\" marker at all");
  // Collected as raw text, one entry per occurrence of the option, and parsed only after
  // CLI11_PARSE.
  app.add_option("--motion", motion,
                 "FROM:TO frames during which the object moves across the scene; it is absent "
                 "outside them (default: no object, the scene is still throughout). May be "
                 "given several times")
      ->expected(1)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  // Left empty unless given, so the writer places the movie list itself.
  app.add_option("--movi-at", options.moviAt,
                 "Pad with a JUNK chunk so that the \"movi\" code starts at this file offset "
                 "(e.g. 1024); an odd offset gives a layout only the scanner follows");
  app.add_flag("--extra-markers", options.extraMarkers,
               "Add a decoy \"REC\\\" name before the real one and a second \"vids\" header stub "
               "(same scale and rate) after the real one");
  app.add_option("--truncate", options.truncate, "Cut this many bytes off the end of the file");
  app.add_option("--riff-size", options.riffSize,
                 "Write this as the first RIFF list's size (a list that ends before its movie "
                 "list hides the frames from a RIFF reader, not from the scanner or players)");
  app.add_option("--opendml", options.openDmlFrames,
                 "Write an OpenDML (AVI 2.0) file of RIFF lists holding at most N frames each: "
                 "an \"indx\" super index, an \"ix00\" standard index after each movie list, "
                 "no idx1; \"movi\" starts at 4096 unless --movi-at says otherwise")
      ->check(CLI::Range(1, 1000000));
  app.add_flag("--share-stills", options.shareStills,
               "Write each still picture once and point the index records of its repeats at it: "
               "a long still clip then takes a few bytes a frame, for the tools that read only "
               "the index; players need not play it (Motion JPEG, idx1 only)");
  // CLI11_PARSE returns from main on --help or a parse error, so nothing below runs then.
  CLI11_PARSE(app, argc, argv);

  // IsMember already limits --kind to the two names, so anything other than "mpeg4" here is
  // "mjpeg".
  options.kind = kind == "mpeg4" ? halvo::VideoKind::Mpeg4 : halvo::VideoKind::Mjpeg;
  // --no-record-name wins when both are given, and the name typed for --record-name is then
  // dropped.
  if (noRecordName) {
    options.recordName.reset();
  } else {
    // Counted in bytes, not characters, since the name goes after the marker as raw bytes padded
    // with NULs.
    if (recordName.size() > 28) {
      std::fprintf(stderr, "--record-name holds at most 28 bytes\n");
      return 1;
    }
    options.recordName = recordName;
  }
  // Each --motion value is parsed in turn, and the first bad one ends the program with status 1.
  for (const std::string& stretch : motion) {
    if (!ParseMotion(stretch, options)) {
      std::fprintf(stderr, "--motion expects FROM:TO with 0 <= FROM <= TO\n");
      return 1;
    }
  }
  // --share-stills is refused for OpenDML output and for MPEG-4 clips.
  if (options.shareStills && (options.openDmlFrames || options.kind != halvo::VideoKind::Mjpeg)) {
    std::fprintf(stderr, "--share-stills writes Motion JPEG clips with an idx1 index only\n");
    return 1;
  }
  // OpenDML output holds no audio stream, so --audio with --opendml is a usage error.
  if (options.openDmlFrames && options.audio) {
    std::fprintf(stderr, "--opendml writes the video stream only\n");
    return 1;
  }
  // For example, a 641 x 480 clip is refused for mpeg4 but allowed for mjpeg.
  if (options.kind == halvo::VideoKind::Mpeg4 && (options.width % 2 || options.height % 2)) {
    std::fprintf(stderr, "mpeg4 needs an even width and height\n");
    return 1;
  }

  // Pictures are built first and then handed to the writer. An exception from either is printed
  // with the tool's name and gives status 1, the same status as the option errors above.
  try {
    const auto frames = options.kind == halvo::VideoKind::Mjpeg ? halvo::MakeJpegFrames(options)
                                                                : halvo::MakeMpeg4Frames(options);
    halvo::WriteAviClip(output, options, frames);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "halvo-make-clip: %s\n", e.what());
    return 1;
  }
  return 0;
}
