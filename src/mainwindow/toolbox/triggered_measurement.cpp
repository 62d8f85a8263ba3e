#include "mainwindow/toolbox/triggered_measurement.h"

#include <QPointer>

#include "core/busy.h"
#include "core/records/records.h"
#include "core/refusals.h"
#include "core/window_services.h"
#include "display/plot_actions.h"
#include "link/analyzer_commands.h"
#include "link/link_exchange.h"
#include "link/serial_transport.h"
#include "link/setting_sequences.h"
#include "link/trace_reading.h"
#include "link/transmission_monitor.h"
#include "link/unit_connection.h"
#include "mainwindow/toolbox/setsingle.h"
#include "platform/clock.h"
#include "print/page_renderer.h"
#include "print/print_messages.h"

namespace {

enum class WaitEnd { Triggered, Ended };

// Polls the port for the unit's "RD". An empty poll lets window events run, then sleeps on
// the port for a short while (a byte arriving wakes it at once). Ends when TriggerWait is 0,
// the toolbox is gone or the port closed, or when the reply is not "RD".
WaitEnd WaitForTrigger(const QPointer<setsingle>& toolbox) {
  for (;;) {
    if (!ComPortIsOpen()) return WaitEnd::Ended;
    if (LinkState.Comm1->BytesWaiting() <= 0) {
      LinkDoEvents();
      if (!toolbox || SingleMeasurement.TriggerWait == 0 || !ComPortIsOpen()) return WaitEnd::Ended;
      // Woken with nothing to read (a line that hung up): sleep anyway, never spin.
      if (LinkState.Comm1->WaitForData(kTriggerPollSeconds) && LinkState.Comm1->BytesWaiting() <= 0)
        platform::CurrentClock().Sleep(kTriggerPollSeconds);
      continue;
    }
    const QString c = ReadSerialChar();
    MonitorReceived(c);
    LinkState.ReplyLine += c;
    if (LinkState.ReplyLine == QStringLiteral("RD")) return WaitEnd::Triggered;
    if (LinkState.ReplyLine.size() > 2) return WaitEnd::Ended;
  }
}

void ShowState(const QPointer<setsingle>& toolbox, const char* state) {
  if (toolbox) toolbox->ShowState(QString::fromLatin1(state));
}

}  // namespace

void TriggeredSingleMeasurement(setsingle* window) {
  const QPointer<setsingle> toolbox(window);
  LinkExchange exchange;
  if (!exchange) {
    SingleMeasurement.TriggerWait = 0;
    ShowState(toolbox, "Not activ");
    return;
  }
  ShowState(toolbox, "Init");
  ClearTraces();
  DisplayState.ViewMaxHold = 0;
  DisplayState.ViewSample = 0;
  DisplayState.ViewB = 1;
  DisplayState.ViewAB = 0;
  CallService(WindowServices.RefreshDetec);

  // The prints of the series wait once for a main database that another program holds. That
  // their pages lack the limit lines is said once, when the series has ended: until then it goes
  // on from trigger to trigger with no box to answer.
  PrintReads printReads;
  SaidOnce<> limitLinesSaid;
  for (;;) {
    if (LinkState.Online == 0) ConnectUnit();
    ArmTrigger();
    // Not armed: the measurement ends here, with nothing left waiting.
    if (LinkState.Online == 0 || LinkState.LinkError == 1) break;
    LinkState.ReplyLine.clear();
    MonitorClearReceived();
    BusyOn();
    ShowState(toolbox, "Wait for trigger");
    if (WaitForTrigger(toolbox) != WaitEnd::Triggered) break;
    ShowState(toolbox, "Read Datas");
    ReadAllSettings();
    ReadSelectedTraces();
    if (SingleMeasurement.PrintAfterSingle != 1) break;
    PrintPage(PrintRequest::Automatic, printReads);
    if (!printReads.limitLinesNotRead.isEmpty())
      SayOnceWhenLinkIdle(limitLinesSaid, LimitLinesNotPrintedText(printReads.limitLinesNotRead), kPrintTitle);
    // "Stop" or closing pressed during the read or the print: not armed again.
    if (!toolbox || SingleMeasurement.TriggerWait == 0) break;
  }

  DisarmTrigger();
  BusyOff();
  ShowState(toolbox, "Not activ");
}
