/*
 * Brings measured data from the unit into TraceStore. The three readers each take a LinkExchange,
 * need an open port with Online not 0, set 2001 trace points, turn the busy cursor on, reset
 * PeakLevel and open the device point tables before reading. ReadSelectedTraces sets TraceSlot and
 * the view mode before each ReadTrace. The sweep-segment and step reads leave the busy cursor on
 * for the run that called them.
 */
#include "link/trace_reading.h"

#include <QString>
#include <array>

#include "core/busy.h"
#include "core/records/analyzer_settings.h"
#include "core/records/correction_cache.h"
#include "core/records/display_state.h"
#include "core/records/link_state.h"
#include "core/records/trace_store.h"
#include "core/return_to_live.h"
#include "core/window_services.h"
#include "link/analyzer_capabilities.h"
#include "link/analyzer_commands.h"
#include "link/link_exchange.h"
#include "link/serial_transport.h"
#include "link/setting_sequences.h"
#include "link/trace_transfer.h"

namespace {

constexpr int32_t kSweepPoints = 2001;

// Any nonzero Online passes here, unlike the setting sequences, which need exactly 1.
bool CanRead() { return ComPortIsOpen() && LinkState.Online != 0; }

}  // namespace

void ReadSelectedTraces() {
  LinkExchange exchange;
  if (!exchange) return;
  if (!CanRead()) return;
  LinkState.LinkError = 0;
  // Leaving a shown file empties the live traces: one that this read does not take stays empty.
  if (TraceStore.MeasMode == kMeasModeAnalyzer) ReturnToLiveTraces();
  TraceStore.TracePoints = kSweepPoints;
  BusyOn();
  DisplayState.PeakLevel = -1000;
  OpenDevicePointTables();

  const DisplayStateRecord& d = DisplayState;
  const bool calc = AnalyzerSettings.CalcOn == 1;
  // Average and max hold need CalcOn to be exactly 1; each slot number selects the destination
  // trace that ConvertRawTrace fills.
  const std::array<std::pair<bool, uint8_t>, 5> traces = {{
      {d.ViewSample == 1, 0},
      {calc && d.ViewAverage == 1, 3},
      {d.ViewMaxHold == 1 && calc, 4},
      {d.ViewB == 1, 1},
      {d.ViewAB == 1, 2},
  }};
  for (const auto& [selected, slot] : traces) {
    if (!selected) continue;
    CorrectionCache.TraceSlot = slot;
    SetViewMode();
    ReadTrace();
  }
  if (TraceStore.MeasMode == kMeasModeAnalyzer) {
    SetDetectorMode();
    ReadAllSettings();
    CallService(WindowServices.DrawSpectrum);
  }
  BusyOff();
}

void ReadAfterRetune() {
  // The calculation restarts even when offline; the reads need Online to be exactly 1.
  if (AnalyzerSettings.CalcOn == 1) SetCalcOn();
  if (LinkState.Online == 1) {
    ReadAllSettings();
    ReadSelectedTraces();
  }
}

void ReadSweepSegment(const ChainPoints* kept) {
  LinkExchange exchange;
  if (!exchange) return;
  if (!CanRead()) return;
  if (TraceStore.MeasMode == kMeasModeAnalyzer) ReturnToLiveTraces();
  TraceStore.TracePoints = kSweepPoints;
  BusyOn();
  DisplayState.PeakLevel = -1000;
  OpenDevicePointTables(kept);
  ReadTrace();
}

void ReadStepData(const ChainPoints* kept) {
  LinkExchange exchange;
  if (!exchange) return;
  if (!CanRead()) return;
  TraceStore.TracePoints = kSweepPoints;
  LinkDoEvents();
  BusyOn();
  // The step data is marked as stored before the block arrives.
  TraceStore.FileMode = kFileModeStored;
  DisplayState.PeakLevel = -1000;
  OpenDevicePointTables(kept);
  LinkState.LinkErrorText = QStringLiteral("Read Data");
  CorrectionCache.TraceSlot = 0;
  // Firmware decides the path: a unit that sends the zero-span block by itself is read directly,
  // and otherwise the code waits for "RD" and requests the block with "#bm1".
  if (SendsZeroSpanBlockUnasked()) {
    ReceiveTraceBlock();
  } else {
    ReadTraceAfterReady();
  }
}
