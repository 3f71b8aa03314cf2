#pragma once
// "EngineDemo": a small scene that exercises the engine core without any game content: cars moving
// round a loop, a gate trigger counting the cars that pass, and a routine ticking game seconds.
class SummaryLine;

void RegisterEngineDemo();
// Adds the demo's figures to the summary when the demo is the active scene.
void AddEngineDemoSummary(SummaryLine& summary);
