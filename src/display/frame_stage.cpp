#include <limits>

#include "core/records/records.h"
#include "display/grafik.h"
#include "display/plot_axes.h"
#include "display/render_stages.h"

void ClearPlotAreas() {
  grafik& g = Grafik();
  g.Picture1()->Surface().Cls();
  g.Picture3()->Surface().Cls();
  g.Picture2()->Surface().Cls();
}

void SetVerticalScales() {
  grafik& g = Grafik();
  const int top = TraceStore.GrafikMax;
  const int height = TraceStore.GrafikMin - TraceStore.GrafikMax;
  if (height < std::numeric_limits<int16_t>::min() || height > std::numeric_limits<int16_t>::max())
    return;
  platform::Surface& plot = g.Picture1()->Surface();
  if (height == 0) {
    // A range of one level: that level runs through the middle of the plot.
    plot.ScaleVertical(top + 1, -2);
  } else {
    plot.ScaleVertical(top, height);
  }
  const double plotHeight = g.Picture1()->DeviceHeight();
  if (plotHeight > 0) {
    g.Picture2()->Surface().ScaleVertical(
        plot.ScaleTop(), plot.ScaleHeight() * (g.Picture2()->DeviceHeight() / plotHeight));
  }
}

void ApplyLogAxisRule() {
  grafik& g = Grafik();
  const float tenTimesStart = DisplayState.StartFreq * 10.0f;
  if (tenTimesStart > DisplayState.StopFreq) {
    g.Check1()->setEnabled(false);
    DisplayState.LogAxis = 0;
    g.Check1()->setChecked(false);
  } else {
    g.Check1()->setEnabled(true);
  }
}

void ShowDistanceNote() {}

void DrawFrequencyGrid() {
  const bool frequencyAxis = TraceStore.MeasMode > 0 || AnalyzerSettings.Span > 0;
  if (frequencyAxis && DisplayState.LogAxis != 0) {
    // Without finite bounds there is no logarithmic axis; the linear one stands in.
    if (!ComputeLogAxisBounds()) DisplayState.LogAxis = 0;
  }
}

void ShowUnitName() {
  if (QLabel* unit = Grafik().Label("Label6")) unit->setText(CorrectionSetup.UnitName.Trimmed().trimmed());
}

void DrawLevelGrid() {}

void DrawLimitLines(RenderPass& /*pass*/) {}
