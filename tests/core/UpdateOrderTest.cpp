// What a frame's Update pass visits when the components it runs switch others (or themselves) on and
// off, or add new ones, while the pass is under way: every component still enabled when its turn comes
// runs once, in creation order; one switched on behind the pass waits for the next frame, one switched
// off ahead of it is skipped, and nothing is visited twice or passed over because the list moved.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cabin/Component.h"
#include "cabin/Engine.h"
#include "cabin/Scene.h"

using namespace cabin;

namespace {

std::string visits;

struct Step : Component {
  char name = '?';
  std::function<void()> onUpdate;  // run once, on the first Update of the checked frame
  void Update() override {
    visits += name;
    if (auto act = std::move(onUpdate)) {
      onUpdate = nullptr;
      act();
    }
  }
  void LateUpdate() override { visits += static_cast<char>(name - 'A' + 'a'); }
};

struct Stage {
  Engine engine;
  std::vector<Step*> steps;  // A, B, C, D, E, one object each
  std::vector<SceneObject*> objects;
  explicit Stage() {
    for (char n = 'A'; n <= 'E'; ++n) {
      SceneObject& o = CreateObject(std::string(1, n));
      Step& s = o.AddComponent<Step>();
      s.name = n;
      steps.push_back(&s);
      objects.push_back(&o);
    }
  }
  Step& operator[](char n) { return *steps[static_cast<size_t>(n - 'A')]; }
  SceneObject& object(char n) { return *objects[static_cast<size_t>(n - 'A')]; }
  std::string Frame() {
    visits.clear();
    engine.RunFrames(1);
    return visits;
  }
};

TEST(UpdateOrderTest, SwitchingComponentsDuringThePassKeepsEveryOtherVisitInPlace) {
  struct Case {
    const char* what;
    std::function<void(Stage&)> before;  // after every Start, before the checked frame
    char actor;                          // whose Update acts
    std::function<void(Stage&)> act;
    const char* frame;  // updates then late updates of the checked frame
    const char* next;   // of the frame after
  };
  const auto none = [](Stage&) {};
  const std::vector<Case> cases = {
      {"nothing happens", none, 'A', none, "ABCDEabcde", "ABCDEabcde"},
      {"a later one switched off", none, 'A', [](Stage& s) { s['C'].SetEnabled(false); }, "ABDEabde",
       "ABDEabde"},
      {"an earlier one switched off", none, 'C', [](Stage& s) { s['A'].SetEnabled(false); }, "ABCDEbcde",
       "BCDEbcde"},
      {"itself switched off", none, 'C', [](Stage& s) { s['C'].SetEnabled(false); }, "ABCDEabde", "ABDEabde"},
      {"its object switched off", none, 'B', [](Stage& s) { s.object('B').SetActive(false); }, "ABCDEacde",
       "ACDEacde"},
      {"two earlier ones off", none, 'D',
       [](Stage& s) {
         s['A'].SetEnabled(false);
         s['C'].SetEnabled(false);
       },
       "ABCDEbde", "BDEbde"},
      {"an earlier one switched back on", [](Stage& s) { s['B'].SetEnabled(false); }, 'D',
       [](Stage& s) { s['B'].SetEnabled(true); }, "ACDEabcde", "ABCDEabcde"},
      {"an earlier object switched back on", [](Stage& s) { s.object('A').SetActive(false); }, 'C',
       [](Stage& s) { s.object('A').SetActive(true); }, "BCDEabcde", "ABCDEabcde"},
      {"a later one switched back on", [](Stage& s) { s['D'].SetEnabled(false); }, 'B',
       [](Stage& s) { s['D'].SetEnabled(true); }, "ABCDEabcde", "ABCDEabcde"},
      {"the last one switched back on by the first", [](Stage& s) { s['E'].SetEnabled(false); }, 'A',
       [](Stage& s) { s['E'].SetEnabled(true); }, "ABCDEabcde", "ABCDEabcde"},
      {"one never started switched on waits for its start",
       [](Stage& s) {
         Step& f = s.object('E').AddComponent<Step>();
         f.name = 'F';
         f.SetEnabled(false);
       },
       'A', [](Stage& s) { s.object('E').components().back()->SetEnabled(true); }, "ABCDEabcde",
       "ABCDEFabcdef"},
      {"off and on again ahead of the pass", none, 'B',
       [](Stage& s) {
         s['D'].SetEnabled(false);
         s['D'].SetEnabled(true);
       },
       "ABCDEabcde", "ABCDEabcde"},
      {"off and on again behind the pass", none, 'D',
       [](Stage& s) {
         s['B'].SetEnabled(false);
         s['B'].SetEnabled(true);
       },
       "ABCDEabcde", "ABCDEabcde"},
      {"a new component waits for its start", none, 'C',
       [](Stage& s) { s.object('A').AddComponent<Step>().name = 'F'; }, "ABCDEabcde", "ABCDEFabcdef"},
      {"a destroyed one goes at the end of the frame", none, 'B', [](Stage& s) { Destroy(s['D']); },
       "ABCDEabcde", "ABCEabce"},
  };
  for (const Case& c : cases) {
    Stage stage;
    stage.Frame();  // every Start runs
    c.before(stage);
    Step& actor = stage[c.actor];
    actor.onUpdate = [&stage, act = c.act] { act(stage); };
    EXPECT_EQ(stage.Frame(), c.frame) << c.what;
    EXPECT_EQ(stage.Frame(), c.next) << c.what;
  }
}

}  // namespace
