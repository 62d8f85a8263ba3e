#pragma once
#include <cstdint>

// The stages of one redraw, in the order DrawSpectrum runs them. A pass (ClearPlotAreas to
// DrawLimitLines) is repeated when the limit lines widen the level range.

// Working values of one pass.
struct RenderPass {
  bool restart = false;          // a limit line widened GrafikMin or GrafikMax
  int16_t lowestLimit = 2000;    // LevelCount
  int16_t highestLimit = -2000;  // LevelCount
};

void ClearPlotAreas();
void SetVerticalScales();
void ApplyLogAxisRule();
void ShowDistanceWithOffset();
void DrawFrequencyGrid();
void ShowUnitName();
void DrawLevelGrid();
void DrawLimitLines(RenderPass& pass);

// The trace stage: caption, buttons, legend and the live or the stored traces.
void DrawTraceStage();
void DrawLiveTraces();
void DrawStoredTraces();
// The end of every redraw: cursors, print preview, release of the guard and the busy state.
void FinishRedraw();
