/*
 * Holds the on/off flag and passes the press and host call counts to the summary;
 * AddAutopilotDriver does not look at the flag, so its caller has to.
 */
#include "tools/Autopilot.h"

#include "cabin/SceneObject.h"
#include "cabin/services/DesktopServices.h"
#include "tools/AutopilotDriver.h"
#include "tools/SummaryLine.h"

namespace {
bool enabled = false;
}  // namespace

void EnableAutopilot(bool on) { enabled = on; }
bool AutopilotEnabled() { return enabled; }

void AddAutopilotDriver(cabin::SceneObject& canvas) { canvas.AddComponent<AutopilotDriver>(); }

void AddAutopilotSummary(SummaryLine& summary) {
  summary.Add("presses", AutopilotDriver::TotalPresses());
  summary.Add("show_ctrl", cabin::DesktopHostCallCount("ShowCtrl"));
}
