#pragma once
// The drive menus' figures for the --summary line.
class SummaryLine;

// Adds "crashes", "continues", "restarts" and "pauses" of the whole run.
void AddCockpitSummary(SummaryLine& summary);
