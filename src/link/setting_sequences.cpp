/*
 * Runs fixed command sequences that read settings from the unit into AnalyzerSettings or send them
 * to it. Each sequence except RefreshPanels first takes a LinkExchange and stops unless it is
 * valid and the link is online; the commands then run between BusyOn and BusyOff. Reading ends by
 * returning to the live traces and repainting the open panels. PushStepPreset chains into
 * ReadAllSettings after its own BusyOff, and finally sends SendEs1.
 */
#include "link/setting_sequences.h"

#include "core/busy.h"
#include "core/records/analyzer_settings.h"
#include "core/records/correction_cache.h"
#include "core/records/display_state.h"
#include "core/records/link_state.h"
#include "core/return_to_live.h"
#include "core/window_services.h"
#include "link/analyzer_commands.h"
#include "link/link_exchange.h"

namespace {

// Online must be exactly 1 here; any other value counts as offline.
bool Startable(const LinkExchange& exchange) { return exchange && LinkState.Online == 1; }

}  // namespace

void ReadAllSettings() {
  LinkExchange exchange;
  if (!Startable(exchange)) return;
  BusyOn();
  SendEs0();
  ReadCenterFreq();
  ReadDetectorMode();
  ReadRefLevel();
  ReadVideoFilter();
  ReadSpan();
  ReadRbw();
  ReadAttenuator();
  ReadTrackGen();
  ReadTrackGenLevel();
  ReadCalc();
  ReadDbPerDiv();
  ReadUncal();
  ReturnToLiveTraces();
  RefreshPanels();
  BusyOff();
}

namespace {
// An open panel repaints only in the normal window state; a window without a placement
// service counts as normal.
bool InNormalState(const char* window) {
  const auto placement = CallService(WindowServices.PlacementOf, QString::fromLatin1(window));
  // A placement state of 0 is the normal state, and a missing placement also counts as normal, so
  // that panel repaints.
  return !placement || placement->state == 0;
}
}  // namespace

void RefreshPanels() {
  if (DisplayState.MeasurOpen == 1 && InNormalState("measur")) CallService(WindowServices.RefreshMeasur);
  if (DisplayState.TrackOpen == 1 && InNormalState("track")) CallService(WindowServices.RefreshTrack);
  if (DisplayState.DetecOpen == 1 && InNormalState("detec")) CallService(WindowServices.RefreshDetec);
}

void PushPanelSettings() {
  LinkExchange exchange;
  if (!Startable(exchange)) return;
  BusyOn();
  SetRbw400();
  SendEs0();
  SetCenterFreq();
  SetRefLevel();
  SetVideoFilter();
  SetAttenuator();
  SetMemoryView();
  SetTrackGen();
  SetDbPerDiv();
  // Panels repaint midway, before the detector mode, span, RBW and calculation commands are sent.
  RefreshPanels();
  SetDetectorMode();
  SetSpan();
  SetRbw();
  // Any nonzero CalcOn switches the calculation on; only 0 switches it off.
  if (AnalyzerSettings.CalcOn != 0) {
    SetCalcOn();
  } else {
    SetCalcOff();
  }
  BusyOff();
}

void PushEmcSweepPreset() {
  LinkExchange exchange;
  if (!Startable(exchange)) return;
  BusyOn();
  // Slot 0 routes the run's later conversions into the sample trace (see DestinationOf).
  CorrectionCache.TraceSlot = 0;
  SendEs0();
  SetViewMode();
  // These preset values overwrite AnalyzerSettings and stay there after the run.
  AnalyzerSettings.CenterFreq = 500;
  AnalyzerSettings.Span = 1000;
  AnalyzerSettings.ReadMode = 0;
  SetCenterFreq();
  SetRefLevel();
  SetVideoFilter();
  SetSpan();
  SetRbw();
  SetAttenuator();
  SetMemoryView();
  SetTrackGen();
  SetDbPerDiv();
  SetRbw400();
  BusyOff();
}

void PushStepPreset() {
  LinkExchange exchange;
  if (!Startable(exchange)) return;
  BusyOn();
  SendEs0();
  SetCenterFreq();
  SetRefLevel();
  SetVideoFilter();
  SetZeroSpan();
  SetRbw();
  SetAttenuator();
  SetMemoryView();
  SetDbPerDiv();
  SetCalcOn();
  AnalyzerSettings.ReadMode = 0;
  SetDetectorMode();
  BusyOff();
  // ReadAllSettings makes its own online check and busy bracket, so the read-back happens only if
  // the link is still online.
  ReadAllSettings();
  SendEs1();
}
