/*
 * Shows the link's traffic in a small window that exists only while LinkState.ShowTransmission is
 * 1. Every write goes through Monitor(), which creates the window on first use and makes it a
 * child of the main window when that service is set. The one instance is held in a QPointer, so
 * after the user closes it (WA_DeleteOnClose) the next write builds a fresh, empty window. Label3
 * collects sent characters, Label4 received ones and Label5 their codes.
 */
#include "link/transmission_monitor.h"

#include <QGridLayout>
#include <QLabel>
#include <QPointer>

#include "core/records/link_state.h"
#include "core/widgets/make_widgets.h"
#include "core/window_services.h"

namespace {

// Becomes null by itself when the window is destroyed on close, which lets Monitor() create it
// again.
QPointer<Tr> monitor;

Tr* Monitor() {
  if (LinkState.ShowTransmission != 1) return nullptr;
  if (!monitor) {
    monitor = new Tr;
    // A child window of the main window when there is one.
    if (WindowServices.AdoptChildWindow)
      WindowServices.AdoptChildWindow(monitor);
    else
      monitor->show();
  }
  return monitor;
}

void SetLabel(QLabel* label, const QString& text) {
  label->setText(text);
  label->repaint();  // the traffic is watched character by character
}

}  // namespace

Tr::Tr() {
  setObjectName(QStringLiteral("Tr"));
  setWindowTitle(QStringLiteral("Transmission"));
  setAttribute(Qt::WA_DeleteOnClose);
  Label1 = MakeLabel(this, "Label1", QStringLiteral("Send"));
  Label2 = MakeLabel(this, "Label2", QStringLiteral("Receive"));
  Label3 = MakeLabel(this, "Label3", QString());
  Label4 = MakeLabel(this, "Label4", QString());
  Label5 = MakeLabel(this, "Label5", QString());
  for (QLabel* label : {Label3, Label4, Label5}) label->setTextFormat(Qt::PlainText);
  auto* grid = new QGridLayout(this);
  grid->addWidget(Label1, 0, 0);
  grid->addWidget(Label3, 0, 1);
  grid->addWidget(Label2, 1, 0);
  grid->addWidget(Label4, 1, 1);
  grid->addWidget(Label5, 2, 1);
  grid->setColumnStretch(1, 1);
  resize(400, 90);
}

Tr* OpenTransmissionMonitor() { return monitor; }

void MonitorClearAll() {
  if (Tr* tr = Monitor()) {
    SetLabel(tr->Label3, QString());
    SetLabel(tr->Label4, QString());
    SetLabel(tr->Label5, QString());
  }
}

void MonitorClearReceived() {
  if (Tr* tr = Monitor()) {
    SetLabel(tr->Label4, QString());
    SetLabel(tr->Label5, QString());
  }
}

void MonitorSent(QChar c) {
  if (Tr* tr = Monitor()) SetLabel(tr->Label3, tr->Label3->text() + c);
}

void MonitorReceived(const QString& c) {
  Tr* tr = Monitor();
  // An empty string adds nothing and must be turned away here, since c.at(0) below needs one
  // character.
  if (tr == nullptr || c.isEmpty()) return;
  SetLabel(tr->Label4, tr->Label4->text() + c);
  // Only the first character's code is recorded; receiving "A" appends " 65;".
  SetLabel(tr->Label5,
           tr->Label5->text() + QLatin1Char(' ') + QString::number(c.at(0).unicode()) + QLatin1Char(';'));
}
