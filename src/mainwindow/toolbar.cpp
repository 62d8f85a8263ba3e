// Toolbar, timers and the hidden link setup of the main window.
#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QTimer>
#include <optional>

#include "core/conversions.h"
#include "core/numbers.h"
#include "core/records/records.h"
#include "display/draw_spectrum.h"
#include "display/grafik.h"
#include "mainwindow/autostore/auto_save.h"
#include "mainwindow/mdi.h"

#include "emc/run_activity.h"
#include "emc/stepped_run.h"
#include "display/plot_actions.h"
#include "link/unit_connection.h"
#include "link/setting_sequences.h"
#include "link/trace_reading.h"
#include "link/link_exchange.h"
#include "core/window_registry.h"
#include "platform/ui/prompts.h"

namespace {

// An input box answer as a whole number within [low, high]; nothing for Cancel, an empty or
// non-numeric text, or a number outside the range.
std::optional<int> SetupAnswer(const QString& prompt, const QString& title, int current, int low, int high) {
  const std::optional<QString> answer = platform::InputBox(prompt, title, QString::number(current));
  if (!answer) return std::nullopt;
  const std::optional<double> number = ParseLocaleNumber(*answer);
  if (!number) return std::nullopt;
  const std::optional<int32_t> whole = RoundHalfEvenChecked<int32_t>(*number);
  if (!whole || *whole < low || *whole > high) return std::nullopt;
  return *whole;
}

}  // namespace

void MDI::ckrm_MouseUp() {
  if (EmcRunActive()) {
    ckrm->setChecked(LinkState.Online == 1);  // the run keeps the link
    return;
  }
  if (LinkExchangeRunning()) {
    ckrm->setChecked(LinkState.Online == 1);  // refused inside another exchange
    return;
  }
  if (ckrm->isChecked())
    ConnectUnit();
  else
    DisconnectUnit();
}

void MDI::ckauto_Click() {
  if (ckauto->isChecked()) {
    if (LinkState.Online == 0) ConnectUnit();
    // A failed connect has unticked the box already; Auto mode stays off with it.
    if (LinkState.Online == 1) {
      DisplayState.AutoMode = 1;
    } else {
      DisplayState.AutoMode = 0;
      ckauto->setChecked(false);
    }
  } else {
    DisplayState.AutoMode = 0;
  }
  if (SingleMeasurement.TriggerWait == 1) {
    DisplayState.AutoMode = 0;
    ckauto->setChecked(false);
  }
}

void MDI::Command1_Click() { OpenWindowInFront(QStringLiteral("setprn")); }

void MDI::Command2_Click() {
  if (LinkState.Online == 0) ConnectUnit();
  ReadAllSettings();
  ReadSelectedTraces();
  MenuItem(QStringLiteral("mnusmeasurement"))->setEnabled(true);
}

void MDI::Command3_Click() {
  if (LinkState.Online == 0) ConnectUnit();
  PushPanelSettings();
  ReadAllSettings();
  ReadSelectedTraces();
}

void MDI::Command4_Click() { ClearTraces(); }

void MDI::Command5_Click() { OpenWindowInFront(QStringLiteral("notesfrm")); }

void MDI::Command6_MouseUp() {
  DisplayState.AutoMode = 0;
  ckauto->setChecked(false);
  OpenWindowInFront(QStringLiteral("setsingle"));
}

void MDI::Picture1_Click() {
  LinkState.SetupClickCount = static_cast<uint8_t>(LinkState.SetupClickCount + 1);
  if (LinkState.SetupClickCount < 5) return;
  if (const auto timeout = SetupAnswer(QStringLiteral("Serial timeout in s (+1s)[1]"),
                                       QStringLiteral("Transmission timing setup"), LinkState.SerialTimeout, 1, 255))
    LinkState.SerialTimeout = static_cast<uint8_t>(*timeout);
  if (const auto show = SetupAnswer(QStringLiteral("Show transmission  Yes = 1 / No = 0 "),
                                    QStringLiteral("Transmission debug"), LinkState.ShowTransmission, 0, 1))
    LinkState.ShowTransmission = static_cast<uint8_t>(*show);
  if (const auto noise = SetupAnswer(QStringLiteral("Noisevalue default=50"), QStringLiteral("Transmission debug"),
                                     EmcRunState.NoiseValue, 0, 99))
    EmcRunState.NoiseValue = static_cast<int16_t>(*noise);
  LinkState.SetupClickCount = 0;
}

void MDI::Timer1_Timer() {
  // A tick that comes while an earlier tick or any exchange with the unit waits at one of the
  // link's event-processing points does nothing: it would nest a second exchange.
  if (timerRunning_) return;
  if (EmcRunActive()) {
    // During an EMC run the timer only redraws what the run has stored.
    if (DisplayState.RedrawRequest == 1 && DisplayState.Drawing == 0) {
      timerRunning_ = true;
      DrawSpectrum();
      DisplayState.RedrawRequest = 0;
      timerRunning_ = false;
    }
    return;
  }
  if (LinkExchangeRunning()) return;
  timerRunning_ = true;
  if (DisplayState.AutoMode == 1 && TraceStore.MeasMode == kMeasModeAnalyzer) ReadSelectedTraces();
  if (DisplayState.AutoMode == 1) AutoStoreTimerStep();
  if (DisplayState.RedrawRequest == 1) {
    DrawSpectrum();
    DisplayState.RedrawRequest = 0;
  }
  timerRunning_ = false;
}

void MDI::Timer2_Timer() {
  Timer2->stop();
  SteppedRunTick();
}
