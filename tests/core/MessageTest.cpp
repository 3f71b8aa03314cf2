// Messages by operation name: who receives them, and the one log line for a name nobody receives.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cabin/Component.h"
#include "cabin/Engine.h"
#include "cabin/Scene.h"
#include "store/StoreTestSupport.h"

using namespace cabin;

namespace {

class Counter : public Component {
 public:
  int heard = 0;
  void Awake() override {
    OnMessage("Ping", [this](const MessageArg&) { ++heard; });
  }
};

long CountMentioning(const std::vector<std::string>& lines, const std::string& text) {
  return std::count_if(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

TEST(MessageTest, EachUnheardObjectAndMessagePairIsLoggedOnceAndHeardOnesNever) {
  storetest::TempDir dir;
  Engine engine;
  SceneObject& canvas = CreateObject("Canvas");
  Counter& counter = canvas.AddComponent<Counter>();
  SceneObject& car = CreateObject("PlayerCar");
  SceneObject& wheel = CreateObject("Wheel", &car);
  wheel.AddComponent<Counter>();

  storetest::LogCapture log(dir.path());
  struct Send {
    SceneObject* to;
    const char* message;
    bool broadcast;
    bool heard;
  };
  const Send sends[] = {
      {&canvas, "Ping", false, true},
      {&canvas, "CruiseControl", false, false},
      {&canvas, "CruiseControl", false, false},  // the same pair again: no second line
      {&car, "CruiseControl", false, false},     // another object: its own line
      {&canvas, "pauseToggle", false, false},    // another message: its own line
      {&car, "Ping", true, true},                // a child hears the broadcast: nothing to say
      {&car, "Ping", false, false},              // but the car itself has no receiver
      {&car, "Ping", false, false},
  };
  for (const Send& s : sends) {
    const bool heard = s.broadcast ? s.to->BroadcastMessage(s.message) : s.to->SendMessage(s.message);
    EXPECT_EQ(heard, s.heard) << s.to->name() << " " << s.message;
  }
  EXPECT_EQ(counter.heard, 1);

  const std::vector<std::string> lines = log.Lines();
  EXPECT_EQ(lines.size(), 4u);
  EXPECT_EQ(CountMentioning(lines, "'CruiseControl' on 'Canvas'"), 1);
  EXPECT_EQ(CountMentioning(lines, "'CruiseControl' on 'PlayerCar'"), 1);
  EXPECT_EQ(CountMentioning(lines, "'pauseToggle' on 'Canvas'"), 1);
  EXPECT_EQ(CountMentioning(lines, "'Ping' on 'PlayerCar'"), 1);
}

}  // namespace
