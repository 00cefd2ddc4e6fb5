/*
 * Geometry for the video area, with no state of its own. FrameOfArea sizes the frame, and the zoom
 * functions pick a scale. PlacePicture or FitPicture turn the clip's size and scale into a
 * rectangle. PanBarsFor and PanOffset use that rectangle to pan a picture that is wider than the
 * frame.
 */
#include "playback/picture_placement.h"

#include <algorithm>
#include <cstdint>

namespace halvo {

PictureFrame FrameOfArea(int areaWidth, int areaHeight, int templateWidth, int templateHeight) {
  // Only growth counts: an area smaller than its template keeps the 640 x 480 frame, because max
  // clamps the difference at 0.
  return {kFrameWidth + std::max(0, areaWidth - templateWidth),
          kFrameHeight + std::max(0, areaHeight - templateHeight)};
}

double OpeningZoomFactor(int32_t videoWidth) { return videoWidth >= 1280 ? 0.5 : 1.0; }

double NextZoomFactor(double zoomFactor, int32_t videoWidth) {
  const double next = zoomFactor + 0.25;
  // Wide clips cycle 0.5, 0.75, 1.0 and then back to 0.5, since 1.0 + 0.25 = 1.25 > 1.0. Clips 321
  // to 640 wide go up to 2.0. Narrower clips wrap to 0.75 instead.
  if (videoWidth > 640) return next > 1.0 ? 0.5 : next;
  if (videoWidth > 320) return next > 2.0 ? 0.5 : next;
  return next > 2.0 ? 0.75 : next;
}

PicturePlacement PlacePicture(int32_t videoWidth, int32_t videoHeight, double zoomFactor,
                              PictureFrame frame) {
  const double w = videoWidth * zoomFactor;
  const double h = videoHeight * zoomFactor;
  // Offsets truncate toward zero: a 1280-wide clip at zoom 1.0 in a 640 frame gets left = (640 -
  // 1280) * 0.5 = -320.
  return {static_cast<int>((frame.width - w) * 0.5), static_cast<int>((frame.height - h) * 0.5),
          static_cast<int>(w), static_cast<int>(h)};
}

PicturePlacement FitPicture(int32_t videoWidth, int32_t videoHeight, int screenWidth,
                            int screenHeight) {
  if (videoWidth <= 0 || videoHeight <= 0 || screenWidth <= 0 || screenHeight <= 0) return {};
  // Integer cross-multiplication: the side that limits is exact, the other rounds down.
  int width = screenWidth;
  // Width is tried first. For a 1920 x 1080 clip on a 1280 x 1024 screen, height = 1280 * 1080 /
  // 1920 = 720, which fits, giving top = (1024 - 720) / 2 = 152.
  int height = static_cast<int>(int64_t{screenWidth} * videoHeight / videoWidth);
  if (height > screenHeight) {
    height = screenHeight;
    width = static_cast<int>(int64_t{screenHeight} * videoWidth / videoHeight);
  }
  return {(screenWidth - width) / 2, (screenHeight - height) / 2, width, height};
}

PanBars PanBarsFor(const PicturePlacement& placed, int32_t videoWidth, int32_t videoHeight,
                   double zoomFactor, PictureFrame frame) {
  // Only the width decides whether bars show.
  if (placed.width <= frame.width) return {};
  return {true, placed.width - frame.width, placed.height - frame.height,
          static_cast<int>((videoWidth * zoomFactor - frame.width) * 0.5),
          static_cast<int>((videoHeight * zoomFactor - frame.height) * 0.5)};
}

int PanOffset(ScrollCode code, int current, int reportedThumb, int extent) {
  switch (code) {
    case ScrollCode::ThumbPosition:
    case ScrollCode::ThumbTrack:
      return reportedThumb;
    case ScrollCode::Top:
      return 0;
    case ScrollCode::Bottom:
      return extent;
    default:
      return current;
  }
}

}  // namespace halvo
