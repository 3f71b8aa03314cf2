/*
 * Copies four counters from TrafficStats into the summary under fixed keys, reading them without
 * resetting them.
 */
#include "scenes/TrafficSummary.h"

#include "tools/SummaryLine.h"
#include "traffic/TrafficStats.h"

void AddTrafficSummary(SummaryLine& summary) {
  summary.Add("traffic_on", TrafficStats::trafficOn);
  summary.Add("recycles", TrafficStats::recycles);
  summary.Add("lane_changes", TrafficStats::laneChanges);
  summary.Add("hazards", TrafficStats::hazards);
}
