/*
 * MediaEventRelay forwards only events tagged with the generation last begun, and remembers the
 * first error code of that generation as its failure code. MediaErrorCode packs a domain and a
 * code into one 32-bit value with the top bit set.
 */
#include "platform/media/media_events.h"

#include <gtest/gtest.h>

#include <vector>

namespace halvo {
namespace {

MediaEvent End(uint64_t generation) {
  return {MediaEvent::Kind::kEndOfStream, generation, 0, {}, {}};
}
MediaEvent Error(uint64_t generation, MediaCode code) {
  return {MediaEvent::Kind::kError, generation, code, "broken", {}};
}

TEST(MediaEventRelayTest, OnlyTheCurrentGenerationsMessagesPass) {
  MediaEventRelay relay;
  std::vector<MediaEvent> passed;
  relay.SetHandler([&](MediaEvent event) { passed.push_back(std::move(event)); });
  relay.BeginGeneration(1);
  relay.Post(End(1));
  // From here on, generation-1 events are dropped, including errors.
  relay.BeginGeneration(2);          // the next clip
  relay.Post(Error(1, 0x80040004));  // late message of the replaced pipeline
  relay.Post(End(1));
  ASSERT_EQ(passed.size(), 1u);
  // Dropped errors never set the failure code.
  EXPECT_EQ(relay.FailureCode(), kMediaOk);

  relay.Post(Error(2, 0x80040007));
  relay.Post(Error(2, 0x80010001));
  EXPECT_EQ(relay.FailureCode(), 0x80040007u);  // the first error is the cause
  ASSERT_EQ(passed.size(), 3u);
  EXPECT_EQ(passed[1].code, 0x80040007u);
  relay.BeginGeneration(3);
  // Beginning a generation clears the failure code.
  EXPECT_EQ(relay.FailureCode(), kMediaOk);
}

TEST(MediaEventRelayTest, ErrorCodesCarryDomainAndCode) {
  EXPECT_EQ(MediaErrorCode(4, 4), 0x80040004u);
  EXPECT_EQ(MediaErrorCode(3, 3), 0x80030003u);
  // The domain goes to bits 16–23 and the code keeps only its low 16 bits: 0x12345 becomes 0x2345.
  EXPECT_EQ(MediaErrorCode(0xFF, 0x12345), 0x80FF2345u);
}

}  // namespace
}  // namespace halvo
