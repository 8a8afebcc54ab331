// The sounds made on a worker thread are the same clips as those made at once.
#include "engine/audio/sound_maker.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

TEST(SoundMaker, MakesTheSameSoundsAsTheBankDoesAtOnce) {
  constexpr int kRate = 22050;
  SoundBank bank;
  SoundMaker maker(bank, kRate);
  maker.Wait();
  EXPECT_TRUE(maker.Done());
  EXPECT_EQ(maker.error(), "");
  auto direct = SoundBank::MakeBuiltIn(kRate);
  ASSERT_TRUE(direct.ok());
  const auto made = bank.clips(), expected = direct->clips();
  ASSERT_EQ(made.size(), expected.size());
  for (const auto& [name, clip] : expected) {
    ASSERT_TRUE(made.count(name)) << name;
    EXPECT_EQ(made.at(name)->samples(), clip->samples()) << name;
  }
}

}  // namespace
}  // namespace tavlo
