#pragma once
// The garage's fields of the --summary line: cars owned, the car shown (the drive's car once in the
// drive), and the two balances.
class SummaryLine;

void AddGarageSummary(SummaryLine& summary);
