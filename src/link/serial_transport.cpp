#include "link/serial_transport.h"

#include <algorithm>

#include "core/busy.h"
#include "core/records/link_state.h"
#include "core/window_services.h"
#include "link/link_exchange.h"
#include "link/transmission_monitor.h"
#include "platform/clock.h"
#include "platform/ui/prompts.h"

namespace {

// Poll step of the byte wait once the limit is reached, so that exactly SerialTimeout seconds
// still waits and anything later fails.
constexpr double kWaitStep = 0.001;
// Longest wait between two looks at the window events while the port search runs.
constexpr double kSearchEventSlice = 0.05;
const QChar kCr(13);
// The running search's Cancel (SearchWaitCancel), or empty.
std::function<bool()> searchCancelled;

// First comma to a point, send error text, output discarded, carriage return appended.
void MakeCommandReady() {
  QString& command = LinkState.CommandLine;
  const qsizetype comma = command.indexOf(QLatin1Char(','));
  if (comma >= 0) command[comma] = QLatin1Char('.');
  LinkState.LinkErrorText = QStringLiteral(" Data send error ( ") + command + QStringLiteral(" )");
  LinkPort().DiscardUnsent();
  if (!command.contains(kCr)) command += kCr;
}

// Sends CommandLine character by character, each against its echo; a missing or wrong echo
// starts the command again from its first character. Two passes; the third reports.
bool RunEchoPasses() {
  LinkState.EchoAttempt = 0;
  for (;;) {
    ++LinkState.EchoAttempt;
    MonitorClearAll();
    bool passFailed = false;
    for (const QChar c : QString(LinkState.CommandLine)) {
      if (LinkState.EchoAttempt > 2) {
        ReportSerialError();
        return false;
      }
      if (!SendCharEchoed(c)) {
        passFailed = true;
        break;
      }
    }
    if (!passFailed) return true;
  }
}

// Reads a reply line. `alwaysReport`: a reply that does not come is reported whatever
// RdAttempt holds (queries); otherwise it is silent while a set command is retried.
void ReadReplyLine(bool alwaysReport) {
  LinkState.LinkErrorText = QStringLiteral(" Data read error ( ") + LinkState.CommandLine + QStringLiteral(" )");
  LinkState.LinkError = 0;
  if (!ComPortIsOpen()) {
    ReportSerialError();
    return;
  }
  LinkState.ReplyLine.clear();
  MonitorClearReceived();
  for (;;) {
    if (LinkState.ReplyLine.size() >= kMaxReplyLength || !WaitSerialBytes()) {
      if (alwaysReport || LinkState.RdAttempt == 0) ReportSerialError();
      return;
    }
    const QString c = ReadSerialChar();
    MonitorReceived(c);
    if (c == QString(kCr)) return;
    LinkState.ReplyLine += c;
  }
}

// Offline, both check boxes unticked, error latched.
void TakeLinkOffline() {
  LinkState.AutoFlag = 0;
  LinkState.Online = 0;
  CallService(WindowServices.SetRmCheck, static_cast<int>(LinkState.Online));
  CallService(WindowServices.SetAutoCheck, static_cast<int>(LinkState.AutoFlag));
  LinkState.LinkError = 1;
}

}  // namespace

bool SendCharEchoed(QChar c) {
  DiscardSerialInput();
  WriteSerialChar(c);
  MonitorSent(c);
  if (!WaitSerialBytes()) return false;
  const QString echo = ReadSerialChar();
  MonitorReceived(echo);
  return echo == QString(c);
}

bool SendEachCharEchoed(int sends) {
  for (const QChar c : QString(LinkState.CommandLine)) {
    bool echoed = false;
    for (int sent = 0; sent < sends && !echoed; ++sent) echoed = SendCharEchoed(c);
    if (!echoed) return false;
  }
  return true;
}

bool ComPortIsOpen() { return LinkState.Comm1 && LinkState.Comm1->IsOpen(); }

bool WaitSerialBytes(int count, int expected) {
  platform::Clock& clock = platform::CurrentClock();
  platform::SerialPort& port = LinkPort();
  LinkState.WaitStart = clock.MonotonicSeconds();
  for (;;) {
    if (port.HasBytesWaiting(count)) return true;
    const double elapsed = clock.MonotonicSeconds() - LinkState.WaitStart;
    if (elapsed > LinkState.SerialTimeout) return false;
    if (LinkState.AutosearchActive == 1) {
      // The search waits on port after port: the windows stay responsive and its Cancel works.
      LinkDoEvents();
      if (searchCancelled && searchCancelled()) return false;
      port.WaitForData(std::min(kSearchEventSlice, std::max(LinkState.SerialTimeout - elapsed, 0.0) + kWaitStep));
    } else if (count > 1 && port.HasBytesWaiting(1)) {
      clock.Sleep(kWaitStep);  // some bytes are here, the rest is on its way
    } else {
      port.WaitForBytes(std::max(count, expected), std::max(LinkState.SerialTimeout - elapsed, 0.0) + kWaitStep);
    }
  }
}

SearchWaitCancel::SearchWaitCancel(std::function<bool()> cancelled) { searchCancelled = std::move(cancelled); }

SearchWaitCancel::~SearchWaitCancel() { searchCancelled = nullptr; }

uint8_t ReadSerialByte() {
  const int byte = LinkState.Comm1 ? LinkState.Comm1->ReadByte() : -1;
  if (byte < 0) {
    LinkState.SerialInBytes.clear();
    LinkState.SerialInBuf.clear();
    return 0;
  }
  // Both hold one character; set in place, they need no allocation per byte.
  LinkState.SerialInBytes.resize(1);
  LinkState.SerialInBytes[0] = static_cast<char>(byte);
  LinkState.SerialInBuf.resize(1);
  LinkState.SerialInBuf[0] = QChar(static_cast<char16_t>(byte));
  return static_cast<uint8_t>(byte);
}

QString ReadSerialChar() {
  ReadSerialByte();
  return LinkState.SerialInBuf;
}

void WriteSerialChar(QChar c) {
  const char16_t code = c.unicode();
  LinkPort().Write(std::string(1, static_cast<char>(code <= 0xFF ? code : u'?')));
}

void DiscardSerialInput() { LinkPort().DiscardReceived(); }

void SendEchoed() {
  LinkState.LinkError = 0;
  if (!ComPortIsOpen()) return;
  MakeCommandReady();
  RunEchoPasses();
}

void SendCommand() {
  LinkState.RdAttempt = 1;
  for (;;) {
    LinkState.LinkError = 0;
    if (!ComPortIsOpen()) break;
    MakeCommandReady();
    if (!RunEchoPasses()) break;
    ReadReply();
    if (LinkState.ReplyLine == QStringLiteral("RD")) break;
    if (LinkState.RdAttempt > 2) {
      ReportSerialError();
      break;
    }
    ++LinkState.RdAttempt;
  }
  // Reset on every way out, so that later reply timeouts are reported.
  LinkState.RdAttempt = 0;
}

void ReadReply() { ReadReplyLine(false); }

void QueryUnit() {
  if (LinkState.Online != 1) return;
  SendEchoed();
  if (LinkState.LinkError == 1) return;
  ReadReplyLine(true);
}

void ReportSerialError() {
  if (LinkState.LinkError == 1) return;
  if (LinkState.AutosearchActive == 1) {
    // The search shows only its own result, but a port whose connection failed must not count
    // as found.
    TakeLinkOffline();
    return;
  }
  BusyOff();
  // Offline and latched before the box: timers keep ticking while it is open.
  TakeLinkOffline();
  LinkEventPoint eventPoint;
  platform::MsgBox(LinkState.LinkErrorText, platform::MsgBoxButtons::Ok, QStringLiteral("Serial - Error"));
}

void OpenComPort() {
  LinkState.LinkError = 0;
  LinkState.LinkErrorText = QStringLiteral(" Can not open com. port");
  platform::SerialPort& port = LinkPort();
  if (port.IsOpen()) port.Close();
  if (!port.Open(LinkState.ComPort, static_cast<int>(LinkState.BaudRate))) ReportSerialError();
}

platform::SerialPort& LinkPort() {
  if (!LinkState.Comm1) LinkState.Comm1 = platform::CreateSerialPort();
  return *LinkState.Comm1;
}
