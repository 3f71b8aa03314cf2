/*
 * Hands five ScoringStats figures to the summary under fixed keys, reading them as statics, so no
 * scoring object is needed.
 */
#include "scenes/ScoringSummary.h"

#include "scoring/ScoringStats.h"
#include "tools/SummaryLine.h"

void AddScoringSummary(SummaryLine& summary) {
  summary.Add("passes", ScoringStats::passes);
  summary.Add("pass_points", ScoringStats::passPoints);
  summary.Add("radar_fines", ScoringStats::radarFines);
  summary.Add("diamonds_picked", ScoringStats::diamondsPicked);
  summary.Add("cruise_on_s", ScoringStats::cruiseOnSeconds);
}
