#include "app/player_layout.h"

#include <gtest/gtest.h>

#include <ostream>

#include "app/player_template.h"

namespace halvo {

void PrintTo(const TemplateRect& r, std::ostream* out) {
  *out << r.x << "," << r.y << " " << r.width << "x" << r.height;
}

namespace {

// The window 300 pixels wider and 200 higher than its template.
TEST(PlayerLayout, ControlsFollowTheirAnchorsWhenTheWindowGrows) {
  struct Case {
    ControlId id;
    TemplateRect grown;  // pixels
  };
  for (const Case& c : {
           Case{ControlId::VideoArea, {10, 9, 938, 685}},          // takes the extra room
           Case{ControlId::PanHorizontalBar, {10, 694, 938, 14}},  // under the area
           Case{ControlId::PanVerticalBar, {948, 6, 13, 702}},     // right of it
           Case{ControlId::SeekBar, {10, 708, 831, 20}},           // as wide as the area
           Case{ControlId::ElapsedTime, {844, 711, 53, 15}},
           Case{ControlId::Play, {243, 731, 36, 32}},  // the transport row keeps its left edge
           Case{ControlId::VolumeBar, {859, 744, 89, 16}},
           Case{ControlId::PlayListGroup, {964, 1, 225, 688}},  // taller at the right
           Case{ControlId::PlayList, {973, 22, 206, 624}},
           Case{ControlId::NextFile, {1048, 655, 77, 24}},
           Case{ControlId::SearchLevel, {1029, 737, 33, 20}},
       }) {
    const TemplateRect r = DialogUnitsToPixels(TemplateUnitsOf(c.id));
    EXPECT_EQ(AnchoredRect(r, PlayerControlAnchors(c.id), 300, 200), c.grown)
        << static_cast<int>(c.id);
    // At the template's size (or below it) every control stays where the template puts it.
    EXPECT_EQ(AnchoredRect(r, PlayerControlAnchors(c.id), 0, 0), r);
    EXPECT_EQ(AnchoredRect(r, PlayerControlAnchors(c.id), -50, -20), r);
  }
}

TEST(PlayerLayout, TheFullScreenBarIsTheTransportRowMotionSearchAndTheSeekBar) {
  int onBar = 0;
  for (const ControlTemplate& t : PlayerControls()) onBar += OnFullScreenBar(t.id) ? 1 : 0;
  EXPECT_EQ(onBar, 17);
  EXPECT_TRUE(OnFullScreenBar(ControlId::SeekBar));
  EXPECT_TRUE(OnFullScreenBar(ControlId::SearchForward));
  EXPECT_TRUE(OnFullScreenBar(ControlId::VolumeBar));
  EXPECT_FALSE(OnFullScreenBar(ControlId::ZoomIn));  // the picture is fitted, not zoomed
  EXPECT_FALSE(OnFullScreenBar(ControlId::PlayList));
}

}  // namespace
}  // namespace halvo
