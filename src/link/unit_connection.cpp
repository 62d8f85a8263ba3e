#include "link/unit_connection.h"

#include <QPointer>
#include <array>

#include "core/busy.h"
#include "core/numbers.h"
#include "core/program_title.h"
#include "core/records/emc_run_state.h"
#include "core/records/link_state.h"
#include "core/window_services.h"
#include "link/autosearch_progress.h"
#include "link/analyzer_capabilities.h"
#include "link/link_exchange.h"
#include "link/ready_wait_progress.h"
#include "link/serial_transport.h"
#include "link/transmission_monitor.h"
#include "platform/clock.h"
#include "platform/ui/prompts.h"

namespace {

constexpr std::array<int, 5> kFallbackRates = {4800, 9600, 19200, 38400, 115200};
constexpr double kBaudSwitchWait = 1.0;
constexpr double kReadyPollInterval = 3.0;
// Longest pause between two looks at the window events during the ready wait.
constexpr double kEventSlice = 0.05;

// The progress window of a running search, and whether its Cancel was chosen.
QPointer<AutosearchProgress> searchProgress;
bool searchCancelled = false;

// The user cancelled the running search: its waits end at once.
bool AutosearchCancelled() { return LinkState.AutosearchActive == 1 && searchCancelled; }

// Closes the port when open and opens it again at `baud`.
bool ReopenPort(int baud) {
  platform::SerialPort& port = LinkPort();
  if (port.IsOpen()) port.Close();
  return port.Open(LinkState.ComPort, baud);
}

// Waits on the monotonic clock without letting window events run.
void WaitSeconds(double seconds) {
  platform::Clock& clock = platform::CurrentClock();
  const double start = clock.MonotonicSeconds();
  for (double elapsed = 0; elapsed < seconds; elapsed = clock.MonotonicSeconds() - start) {
    clock.Sleep(seconds - elapsed);
  }
}

// Waits on the monotonic clock, letting window events run; ends early when the ready wait
// was cancelled.
void WaitSecondsWithEvents(double seconds) {
  platform::Clock& clock = platform::CurrentClock();
  const double start = clock.MonotonicSeconds();
  for (double elapsed = 0; elapsed < seconds; elapsed = clock.MonotonicSeconds() - start) {
    LinkDoEvents();
    if (LinkState.ReadyWaitActive != 1) return;
    clock.Sleep(std::min(kEventSlice, seconds - elapsed));
  }
}

// The identify reply: the whole line within one limit.
bool ReadIdentifyReply() {
  platform::Clock& clock = platform::CurrentClock();
  platform::SerialPort& port = LinkPort();
  LinkState.WaitStart = clock.MonotonicSeconds();
  MonitorClearReceived();
  for (;;) {
    const double elapsed = clock.MonotonicSeconds() - LinkState.WaitStart;
    if (port.HasBytesWaiting(1) && LinkState.ReplyLine.size() < kMaxReplyLength) {
      const QString c = ReadSerialChar();
      MonitorReceived(c);
      if (c == QString(QChar(13))) return true;
      LinkState.ReplyLine += c;
    } else if (elapsed > LinkState.SerialTimeout || LinkState.ReplyLine.size() >= kMaxReplyLength) {
      ReportSerialError();
      return false;
    } else {
      port.WaitForData(std::max(LinkState.SerialTimeout - elapsed, 0.0) + 0.001);
    }
  }
}

void SetCaption(const QString& text) { CallService(WindowServices.SetMainCaption, text); }

}  // namespace

void IdentifyUnit() {
  LinkState.LinkError = 0;
  LinkState.ReplyLine.clear();
  LinkState.UnitFound = 0;
  if (!ComPortIsOpen()) return;
  if (searchProgress) searchProgress->Trying(LinkState.ComPort, LinkPort().Baud());
  LinkState.LinkErrorText = QStringLiteral(" Unit not found ");
  LinkState.CommandLine = QStringLiteral("#RK");
  LinkPort().DiscardUnsent();
  LinkState.CommandLine += QChar(13);
  MonitorClearAll();
  // Each character written at most twice, retried alone.
  if (!SendEachCharEchoed(2)) return;
  if (!ReadIdentifyReply()) return;
  if (LinkState.ReplyLine == QStringLiteral("7320") || LinkState.ReplyLine == QStringLiteral("7340")) {
    LinkState.UnitFound = 1;
  }
}

void ConnectUnit() {
  LinkExchange exchange;
  if (!exchange) return;
  LinkState.LinkError = 0;
  BusyOn();
  OpenComPort();
  if (LinkState.LinkError == 1) return;

  IdentifyUnit();
  if (LinkState.UnitFound != 1) {
    for (const int rate : kFallbackRates) {
      if (AutosearchCancelled()) break;
      if (!ReopenPort(rate)) {
        ReportSerialError();
        return;
      }
      IdentifyUnit();
      if (LinkState.UnitFound == 1) break;
    }
    if (LinkState.UnitFound != 1) {
      LinkState.LinkErrorText = QStringLiteral("Unit not found");
      ReportSerialError();
      return;
    }
  }

  LinkState.CommandLine = QStringLiteral("#br") + QString::number(LinkState.BaudRate);
  SendEchoed();
  if (LinkState.LinkError == 1) return;
  OpenComPort();
  if (LinkState.LinkError == 1) return;
  WaitSeconds(kBaudSwitchWait);

  LinkState.CommandLine = QStringLiteral("#kl1");
  SendCommand();
  if (LinkState.LinkError == 1) return;
  LinkState.Online = 1;
  CallService(WindowServices.SetRmCheck, 1);

  LinkState.CommandLine = QStringLiteral("#RK");
  QueryUnit();
  if (LinkState.LinkError == 1) return;
  LinkState.UnitModel = LinkState.ReplyLine;

  double version = 0;
  for (int asked = 0; asked < 3; ++asked) {
    LinkState.CommandLine = QStringLiteral("#VN");
    QueryUnit();
    if (LinkState.LinkError == 1) return;
    version = Val(LinkState.ReplyLine);
    if (version != 0) break;
  }
  LinkState.FirmwareVersion = FormatNumber(version, "0.00");
  if (HasTrigger()) CallService(WindowServices.ShowToolbox);
  SetCaption(kProgramTitle + QStringLiteral("       Unit:") + LinkState.UnitModel +
             QStringLiteral("       Firmware:") + LinkState.FirmwareVersion);
  WaitUnitReady();
  BusyOff();
}

void DisconnectUnit() {
  LinkExchange exchange;
  if (!exchange) return;
  if (!ComPortIsOpen()) return;
  BusyOn();
  LinkState.LinkError = 0;
  LinkState.CommandLine = QStringLiteral("#kl0");
  SendCommand();
  if (LinkState.LinkError != 1) {
    LinkState.AutoFlag = 0;
    LinkState.Online = 0;
    CallService(WindowServices.SetRmCheck, 0);
    CallService(WindowServices.SetAutoCheck, 0);
    SetCaption(OfflineCaption());
  }
  BusyOff();
}

bool AutosearchUnit() {
  LinkExchange exchange;
  if (!exchange) return false;
  const int16_t configuredPort = LinkState.ComPort;
  LinkState.AutosearchActive = 1;
  BusyOn();
  searchCancelled = false;
  const SearchWaitCancel waitCancel([] { return searchCancelled; });
  AutosearchProgress progress([] { searchCancelled = true; });
  searchProgress = &progress;
  bool found = false;
  for (LinkState.ComPort = 1; LinkState.ComPort <= 4 && !searchCancelled; ++LinkState.ComPort) {
    // The port is closed below, so whatever was connected before is offline now: only a
    // connection made at this port counts as found.
    LinkState.Online = 0;
    if (!ReopenPort(4800)) continue;
    ConnectUnit();
    if (LinkState.Online == 1) {
      found = true;
      progress.hide();
      // Reported while the search is still under way; the search then ends.
      LinkEventPoint eventPoint;
      platform::MsgBox(QStringLiteral("Unit found at port: ") + QLatin1Char(' ') + QString::number(LinkState.ComPort) +
                           QStringLiteral("   Baud: ") + QLatin1Char(' ') + QString::number(LinkState.BaudRate),
                       platform::MsgBoxButtons::Ok, QStringLiteral("Autosearch"));
      break;
    }
  }
  searchProgress = nullptr;
  progress.hide();
  LinkState.AutosearchActive = 0;
  if (found) return true;
  LinkState.ComPort = configuredPort;
  if (searchCancelled) {
    // Stopped by the user: the link stays offline, and nothing more is said.
    BusyOff();
    return false;
  }
  LinkState.LinkErrorText = QStringLiteral("Unit not found");
  LinkState.LinkError = 0;  // a silent failure at the last port must not swallow this report
  ReportSerialError();
  return false;
}

void WaitUnitReady() {
  if (!HasStatusQuery() || LinkState.Online == 0) return;
  BusyOn();
  LinkState.ReadyWaitActive = 1;
  {
    ReadyWaitProgress progress;
    for (;;) {
      ReadUnitStatus();
      if (LinkState.LinkError == 1 || LinkState.UnitStatus == 0 || LinkState.Online != 1 ||
          EmcRunState.StopRequested != 0 || LinkState.ReadyWaitActive != 1) {
        break;
      }
      progress.SetStatus(LinkState.UnitStatus);
      WaitSecondsWithEvents(kReadyPollInterval);
      if (LinkState.ReadyWaitActive != 1) break;  // cancelled by the user
    }
    progress.hide();
  }
  BusyOff();
}

void ReadUnitStatus() {
  for (int asked = 0; asked < 4; ++asked) {
    LinkState.CommandLine = QStringLiteral("#cr");
    QueryUnit();
    if (LinkState.LinkError == 1 || LinkState.Online == 0) return;
    if (LinkState.ReplyLine.size() >= 3) {
      LinkState.UnitStatus = static_cast<uint8_t>(LinkState.ReplyLine.at(2).unicode() & 0xFF);
      return;
    }
  }
  ReportSerialError();
}
