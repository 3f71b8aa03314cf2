#pragma once
// The traffic's figures for the --summary line of a drive.
class SummaryLine;

// Adds "traffic_on", "recycles", "lane_changes" and "hazards" of the current drive.
void AddTrafficSummary(SummaryLine& summary);
