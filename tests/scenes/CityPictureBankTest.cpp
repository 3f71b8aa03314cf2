// The cities' postcards drawn on a worker from launch: the garage's list (one place after the road's
// origin) and the drive's banner take them, each the very picture drawn on the spot would be, from
// whichever thread drew it, and each once.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "cabin/render/Texture.h"
#include "road/CityPicture.h"
#include "scenes/CityPictureBank.h"

namespace {

void ExpectSame(const cabin::Texture& drawn, const cabin::Texture& got) {
  EXPECT_EQ(got.name, drawn.name);
  EXPECT_EQ(got.width, drawn.width);
  EXPECT_EQ(got.height, drawn.height);
  EXPECT_EQ(got.version, drawn.version);
  EXPECT_EQ(got.repeat, drawn.repeat);
  EXPECT_EQ(got.linear, drawn.linear);
  EXPECT_TRUE(got.pixels == drawn.pixels) << drawn.name << ": pixels differ";
}

}  // namespace

// Three threads ask for both places of every city, each twice, while the worker draws: some
// pictures are the worker's, some wait for it, some are drawn by the asking thread, and the second
// of each pair is always drawn afresh.
TEST(CityPictureBankTest, EveryPictureIsTheOneDrawnOnTheSpot) {
  const CityTable route = LoadCityTable();
  ASSERT_FALSE(route.cities.empty());
  CityPictureBank::StartDrawing(true);
  struct Asked {
    size_t city;
    int index;
    std::shared_ptr<cabin::Texture> picture;
  };
  std::vector<std::vector<Asked>> asked(3);
  std::vector<std::thread> askers;
  for (size_t t = 0; t < asked.size(); ++t)
    askers.emplace_back([t, &asked, &route] {
      for (size_t n = 0; n < route.cities.size(); ++n) {
        const size_t k = t == 1 ? route.cities.size() - 1 - n : n;
        for (const int index : {static_cast<int>(k), static_cast<int>(k) + 1, static_cast<int>(k)})
          asked[t].push_back({k, index, CityPictureBank::Take(route.cities[k], index)});
      }
    });
  for (std::thread& asker : askers) asker.join();
  for (const auto& list : asked)
    for (const Asked& a : list) {
      ASSERT_TRUE(a.picture);
      ExpectSame(*DrawCityPicture(route.cities[a.city], a.index), *a.picture);
    }
  for (size_t i = 0; i < asked[0].size(); ++i)
    EXPECT_NE(asked[0][i].picture.get(), asked[2][i].picture.get());

  // A city the worker never drew (an edited table) is drawn on the spot.
  CityEntry other = route.cities[0];
  other.sky.x += 0.25f;
  ExpectSame(*DrawCityPicture(other, 1), *CityPictureBank::Take(other, 1));
}
