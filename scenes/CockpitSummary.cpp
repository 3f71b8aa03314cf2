/*
 * Copies the four counters kept in HudStats into the summary line under their own names.
 */
#include "scenes/CockpitSummary.h"

#include "cockpit/HudStats.h"
#include "tools/SummaryLine.h"

void AddCockpitSummary(SummaryLine& summary) {
  summary.Add("crashes", HudStats::crashes);
  summary.Add("continues", HudStats::continues);
  summary.Add("restarts", HudStats::restarts);
  summary.Add("pauses", HudStats::pauses);
}
