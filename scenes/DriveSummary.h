#pragma once
// The drive's figures for the one-line --summary: the drive distance, the player's speed, and the
// profile's budget, lifetime distance and lifetime points. Adds nothing unless the drive is the
// active scene.
class SummaryLine;

void AddDriveSummary(SummaryLine& summary);
