// The drive's drawn pictures handed out by the bank: whether the worker drew them, another thread
// asking at the same moment did, or the caller did, each copy is the picture its drawing function
// gives, and each caller's copy is its own.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "cabin/render/Texture.h"
#include "scenes/PictureBank.h"

namespace {

constexpr Picture kPictures[] = {
    Picture::Ring,        Picture::Disc,       Picture::Diamond,
    Picture::ToggleArrow, Picture::Radio,      Picture::PreviousStation,
    Picture::NextStation, Picture::Cruise,     Picture::Seat,
    Picture::SeatArrow,   Picture::GasPedal,   Picture::BrakePedal,
    Picture::LeftArrow,   Picture::RightArrow, Picture::Wheel,
};

void ExpectSame(const cabin::Texture& drawn, const cabin::Texture& got) {
  EXPECT_EQ(got.name, drawn.name);
  EXPECT_EQ(got.width, drawn.width) << drawn.name;
  EXPECT_EQ(got.height, drawn.height) << drawn.name;
  EXPECT_EQ(got.version, drawn.version) << drawn.name;
  EXPECT_EQ(got.repeat, drawn.repeat) << drawn.name;
  EXPECT_EQ(got.linear, drawn.linear) << drawn.name;
  EXPECT_TRUE(got.pixels == drawn.pixels) << drawn.name << ": pixels differ";
}

}  // namespace

// Four threads ask for every picture, in opposite orders, while the worker draws them: some copies
// come from pictures a test thread drew, some from the worker's, some wait for the one drawing.
TEST(PictureBankTest, EveryCopyIsThePictureDrawnOnTheSpotWhoeverDrewIt) {
  PictureBank::StartPreloading();
  std::vector<std::vector<std::shared_ptr<cabin::Texture>>> got(4);
  std::vector<std::thread> askers;
  for (size_t t = 0; t < got.size(); ++t)
    askers.emplace_back([t, &got] {
      for (size_t k = 0; k < std::size(kPictures); ++k) {
        const size_t i = t % 2 ? std::size(kPictures) - 1 - k : k;
        got[t].push_back(PictureBank::Get(kPictures[i]));
      }
    });
  for (std::thread& asker : askers) asker.join();
  for (size_t t = 0; t < got.size(); ++t)
    for (size_t k = 0; k < std::size(kPictures); ++k) {
      const size_t i = t % 2 ? std::size(kPictures) - 1 - k : k;
      const std::shared_ptr<cabin::Texture> drawn = PictureBank::Draw(kPictures[i]);
      ASSERT_TRUE(drawn && got[t][k]);
      ExpectSame(*drawn, *got[t][k]);
    }
}

// Builders edit their pictures' pixels (and bump the version); that must not reach anyone else's.
TEST(PictureBankTest, EachCallerGetsAPictureOfItsOwn) {
  for (const Picture picture : kPictures) {
    const std::shared_ptr<cabin::Texture> first = PictureBank::Get(picture);
    ASSERT_TRUE(first);
    first->SetPixel(0, 0, 1, 2, 3, 4);
    ++first->version;
    first->repeat = !first->repeat;
    const std::shared_ptr<cabin::Texture> second = PictureBank::Get(picture);
    ASSERT_TRUE(second);
    EXPECT_NE(first.get(), second.get());
    ExpectSame(*PictureBank::Draw(picture), *second);
  }
}
