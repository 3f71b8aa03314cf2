// The tests run the game's pieces as the game does: under its own name (profile folder, data marker,
// window title), which main() sets before anything starts.
#include <gtest/gtest.h>

#include "GameIdentity.h"

namespace {

class GameIdentityEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { UseGameIdentity(); }
};

[[maybe_unused]] ::testing::Environment* const kGameIdentity =
    ::testing::AddGlobalTestEnvironment(new GameIdentityEnvironment);

}  // namespace
