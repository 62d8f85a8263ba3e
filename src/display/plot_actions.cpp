/*
 * Handles the plot window's buttons and double click, and the clearing of the live traces.
 * Command1 moves cursor 1 to the recorded peak, turning its frequency into a plot position on the
 * axis in use. Command2 and Command3 set a new centre frequency under a LinkExchange and read the
 * traces anew. A double click in analyzer mode reads all settings and the selected traces; in
 * other modes it only requests a redraw.
 */
#include "display/plot_actions.h"

#include <cmath>

#include "core/conversions.h"
#include "core/records/records.h"
#include "core/return_to_live.h"
#include "core/window_services.h"
#include "display/cursors.h"
#include "display/draw_spectrum.h"
#include "display/grafik.h"
#include "display/plot_axes.h"
#include "link/analyzer_commands.h"
#include "link/link_exchange.h"
#include "link/setting_sequences.h"
#include "link/trace_reading.h"
#include "link/unit_connection.h"

namespace {

// Sends the new centre frequency, restarts the calculation and reads the traces there.
void Retune() {
  SetCenterFreq();
  ReadAfterRetune();
}

}  // namespace

void ClearTraces() {
  TraceStoreRecord& ts = TraceStore;
  // GrafikMin above GrafikMax marks an empty level range; DrawLimitLines skips lines while
  // GrafikMin is 1000 or more.
  ts.TracePoints = 2001;
  EmptyLiveTraces();
  ts.GrafikMin = 1000;
  ts.GrafikMax = -1000;
  ts.FileMode = kFileModeLive;
  DrawSpectrum();
}

void grafik::Command1_MouseUp() {
  DisplayStateRecord& ds = DisplayState;
  std::optional<int32_t> x;
  if (AnalyzerSettings.Span == 0) {
    // In zero span the peak is already a plot position.
    x = FixLngChecked(std::floor(static_cast<double>(ds.PeakPos)));
  } else if (ds.LogAxis != 0) {
    // 0 MHz has no logarithm, so it is placed at the left edge directly.
    if (ds.PeakPos == 0) x = 0;
    else if (const std::optional<double> p = LogPosition(ds.PeakPos)) x = FixLngChecked(*p);
  } else if (const std::optional<double> p = LinearPosition(ds.PeakPos)) {
    x = FixLngChecked(*p);
  }
  // When no position can be computed, the cursor keeps its x but still takes the peak level.
  if (x) ds.Cursor1X = *x;
  ds.Cursor1Y = ds.PeakLevel;
  UpdateCursors();
}

void grafik::Picture1_DblClick() {
  if (TraceStore.MeasMode != kMeasModeAnalyzer) {
    DisplayState.RedrawRequest = 1;
    return;
  }
  LinkExchange exchange;
  // If the exchange cannot be had, the action ends without touching the analyzer.
  if (!exchange) return;
  if (LinkState.Online == 0) ConnectUnit();
  ReadAllSettings();
  ReadSelectedTraces();
}

void grafik::Command2_Click() {
  LinkExchange exchange;
  if (!exchange) return;
  AnalyzerSettingsRecord& as = AnalyzerSettings;
  // In zero span the centre becomes the displayed frequency; otherwise it becomes the frequency
  // under cursor 1.
  as.CenterFreq = as.Span == 0 ? DisplayState.StartFreq : PositionFrequency(DisplayState.Cursor1X);
  Retune();
}

void grafik::Command3_Click() {
  LinkExchange exchange;
  if (!exchange) return;
  AnalyzerSettings.CenterFreq = AnalyzerSettings.CenterFreq * 2.0f;
  Retune();
}
