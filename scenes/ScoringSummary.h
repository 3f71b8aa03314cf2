#pragma once
// The scoring figures of the drive for --summary: passes, the points they paid, radar fines,
// diamonds picked up and the game seconds with cruise control on.
class SummaryLine;

void AddScoringSummary(SummaryLine& summary);
