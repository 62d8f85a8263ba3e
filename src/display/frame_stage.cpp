#include <cmath>
#include <limits>

#include "core/conversions.h"
#include "core/level_math.h"
#include "core/numbers.h"
#include "core/records/records.h"
#include "display/grafik.h"
#include "display/grid_walk.h"
#include "display/plot_axes.h"
#include "display/plot_primitives.h"
#include "display/render_stages.h"
#include "platform/draw/palette.h"

namespace {

// A vertical grid line at f across the level range.
void GridLine(float f, uint8_t colour) {
  DrawTraceSegment(f, TraceStore.GrafikMin, f, TraceStore.GrafikMax, colour);
}

void ZeroSpanText() {
  platform::Surface& strip = Grafik().Picture3()->Surface();
  strip.SetFont(AxisFont());
  strip.SetForeColor(platform::QBColor(5));
  strip.SetCurrent(1000, 10);
  strip.PrintLine(QStringLiteral("Zerospan / Freq: ") + FrequencyLabel(DisplayState.StartFreq, 2));
}

// A grid line of the frequency axis in the plot's colours; 0 MHz as a heavy black line.
void PlotGridLine(float f, FrequencyGridLine kind) {
  if (kind == FrequencyGridLine::ZeroMark) {
    platform::Surface& plot = Grafik().Picture1()->Surface();
    plot.SetDrawWidth(2);
    GridLine(f, 0);
    plot.SetDrawWidth(1);
    return;
  }
  GridLine(f, kind == FrequencyGridLine::Decade ? 8 : 7);
}

void PlotFrequencyLabel(float f) { DrawFrequencyLabel(f, 5); }

// One level grid line with its label.
void LevelLine(float y) {
  Grafik().Picture1()->Surface().Line(0, y, kPlotWidth, y, platform::QBColor(7));
  DrawLevelLabel(y, 5);
}

}  // namespace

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

// The plot's distance label: the antenna distance while the correction is on and a distance is
// set, with the level offset to the distance of the max-hold limit line when that differs.
void ShowDistanceWithOffset() {
  QLabel* note = Grafik().Label("Label5");
  if (!note) return;
  const float configDist = CorrectionSetup.ConfigDist;
  if (!(CorrectionSetup.CorrectionOn == 1 && configDist > 0)) {
    note->hide();
    return;
  }
  note->show();
  // The distance with a blank in the place of its sign.
  QString caption = QStringLiteral("Distance from DUT: ") + QLatin1Char(' ') + CommandNumber(configDist) +
                    QStringLiteral("m");
  const float limitDist = LimitSelection.MaxLimitDist;
  if (limitDist > 0 && limitDist != configDist) {
    const float ratio = limitDist / configDist;
    caption += QStringLiteral(" offset ") + FormatNumber(-20.0 * Log10Clamped(static_cast<double>(ratio)), "0.0") +
               QStringLiteral("dB");
  }
  note->setText(caption);
}

void DrawFrequencyGrid() {
  BeginFrequencyLabels();
  const bool frequencyAxis = TraceStore.MeasMode > kMeasModeAnalyzer || AnalyzerSettings.Span > 0;
  if (!frequencyAxis) {
    ZeroSpanText();
    return;
  }
  if (DisplayState.LogAxis != 0) {
    // Without finite bounds there is no logarithmic axis; the linear one stands in.
    if (ComputeLogAxisBounds()) {
      WalkLogFrequencyGrid(PlotGridLine, PlotFrequencyLabel);
      return;
    }
    DisplayState.LogAxis = 0;
  }
  WalkLinearFrequencyGrid(PlotGridLine, PlotFrequencyLabel);
}

void ShowUnitName() {
  if (QLabel* unit = Grafik().Label("Label6")) unit->setText(CorrectionSetup.UnitName.TrimmedRight().trimmed());
}

void DrawLevelGrid() { WalkLevelGrid(LevelLine); }
