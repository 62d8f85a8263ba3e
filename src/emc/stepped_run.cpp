#include "emc/stepped_run.h"

#include <cmath>
#include <limits>

#include "core/numbers.h"
#include "core/busy.h"
#include "core/records/records.h"
#include "core/window_services.h"
#include "display/draw_spectrum.h"
#include "display/plot_actions.h"
#include "emc/dwell_evaluation.h"
#include "emc/emc_codes.h"
#include "emc/result_not_stored.h"
#include "emc/run_activity.h"
#include "emc/run_display.h"
#include "emc/step_width.h"
#include "link/analyzer_commands.h"
#include "link/analyzer_capabilities.h"
#include "link/link_exchange.h"
#include "link/setting_sequences.h"
#include "link/trace_reading.h"
#include "platform/clock.h"
#include "platform/ui/prompts.h"

namespace {

constexpr float kUnitMaxMHz = 1050;
constexpr int kStepsPerReport = 50;

// The frequency of the block evaluated last in this pass: a unit that reports its frequency
// must move on with every block.
float lastMeasured = -std::numeric_limits<float>::infinity();

void ArmTimer2(bool on) { CallService(WindowServices.EnableTimer2, on); }

// "Time per Step": whole seconds (second boundaries passed) since the last report, per step.
void ReportTimePerStep() {
  const QDateTime now = platform::CurrentClock().Now();
  const qint64 seconds = EmcRunState.StepReportTime.toSecsSinceEpoch();
  const double passed = static_cast<double>(now.toSecsSinceEpoch() - seconds);
  SetRunCaption(QStringLiteral("Time per Step : ") + FormatNumber(passed / kStepsPerReport, "0.00") +
                QStringLiteral("s"));
  EmcRunState.StepReportTime = now;
  EmcRunState.StepCounter = 0;
  TraceStore.AverageTime = now;
  TraceStore.MaxHoldTime = now;
  TraceStore.QPeakTime = now;
  DrawSpectrum();
}

bool Stopped() { return EmcRunState.StopRequested != 0 || LinkState.Online != 1; }

// The pass ends at Stop, on a lost link, past StopFreq or the unit's highest frequency, and when
// a unit that reports the frequency of its blocks no longer moves on (it stays at its maximum).
bool PassGoesOn() {
  if (Stopped()) return false;
  const float measured = AnalyzerSettings.CenterFreq;
  if (!(measured <= DisplayState.StopFreq)) return false;
  // StepFreq is the frequency the block was tuned to, or that a self-stepping unit moved to: past
  // the unit's maximum it measured at its maximum again. It is compared as the 32-bit frequency
  // the unit was tuned to: 1049.8 MHz plus twenty steps of 0.01 accumulate to 1050.0000488,
  // which tunes to 1050 and is measured there.
  if (static_cast<float>(EmcRunState.StepFreq) > kUnitMaxMHz) return false;
  if (SendsZeroSpanBlockUnasked() && !(measured > lastMeasured)) return false;
  return true;
}

void EndSteppedRun() {
  DisplayState.RedrawRequest = 1;
  PushEmcSweepPreset();
  BusyOff();
  StoreGraphRange();
  SetEmcRunActive(false);
}

}  // namespace

void StartSteppedPass() {
  TraceStore.MeasMode = kMeasModeStepped;
  PushStepPreset();
  // The second pass adds to the level range of the first, so the file's range covers both.
  const int16_t keptMin = TraceStore.GrafikMin;
  const int16_t keptMax = TraceStore.GrafikMax;
  ClearTraces();
  if (EmcRunState.LaterPass == 1) {
    TraceStore.GrafikMin = keptMin;
    TraceStore.GrafikMax = keptMax;
  }
  TraceStore.FileMode = kFileModeStored;
  EmcRunState.StepCounter = 0;
  EmcRunState.QuasiPeakAcc = 0;
  TraceStore.MeasureDate = platform::CurrentClock().Now();
  EmcRunState.StepFreq = DisplayState.StartFreq;
  EmcRunState.StepWidth = StepWidthOfRbw(AnalyzerSettings.RbwKHz);
  AnalyzerSettings.Span = SteppedSpanOfRbw(AnalyzerSettings.RbwKHz);
  AnalyzerSettings.CenterFreq = static_cast<float>(EmcRunState.StepFreq);
  SetCenterFreq();
  ReadCenterFreq();
  ShowRunFrequency(AnalyzerSettings.CenterFreq);
  LinkDoEvents();
  lastMeasured = -std::numeric_limits<float>::infinity();
  if (!StepsByItselfInZeroSpan()) {
    SendSs1();
    ReadStepData(RunChainPoints());
    SendSs1();
  } else {
    SendSs2();
    ReadStepData(RunChainPoints());
    SendSs2();
  }
  EmcRunState.StepReportTime = platform::CurrentClock().Now();
  ArmTimer2(true);
}

void SteppedRunTick() {
  if (!EmcRunActive()) return;
  UseRunTest();
  LinkExchange exchange;
  if (!exchange) {
    ArmTimer2(true);  // another exchange waits for events: try again at the next tick
    return;
  }
  ReadStepData(RunChainPoints());
  if (PassGoesOn()) {
    const float measured = AnalyzerSettings.CenterFreq;
    lastMeasured = measured;
    EmcRunState.StepFreq += EmcRunState.StepWidth;
    if (!StepsByItselfInZeroSpan()) {
      AnalyzerSettings.CenterFreq = static_cast<float>(EmcRunState.StepFreq);
      SetCenterFreq();
      if (!SendsZeroSpanBlockUnasked()) ReadCenterFreq();  // its blocks do not tell the frequency
      SendSs1();
    } else {
      SendSs2();
    }
    ShowRunFrequency(AnalyzerSettings.CenterFreq);
    UseRunTest();
    if (const ResultFileStep<StepRowOutcome> row = EvaluateStepDwell(measured); !row)
      ReportResultNotStored(row.Failure());
    if (++EmcRunState.StepCounter >= kStepsPerReport) ReportTimePerStep();
    ArmTimer2(true);
    return;
  }
  ArmTimer2(false);
  if (EmcRunState.LaterPass == 0 && !Stopped() && TestDefinition.HorizontalEnabled == kTrue &&
      TestDefinition.VerticalEnabled == kTrue) {
    EmcRunState.LaterPass = 1;
    platform::MsgBox(QStringLiteral("Set Antenna to vertical position"), platform::MsgBoxButtons::Ok, kSteppedTitle);
    // Stopped while the prompt was open: the vertical pass does not start.
    if (Stopped()) {
      EndSteppedRun();
      return;
    }
    SendEs0();
    StartSteppedPass();
    StoreGraphRange();
    return;
  }
  EndSteppedRun();
}
