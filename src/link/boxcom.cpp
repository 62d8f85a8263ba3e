/*
 * Serial port setup dialog with one radio group for the baud rate and one for the port, both
 * ticked from LinkState when the dialog is built. OK writes the ticked rate and port into
 * LinkState, drops any open connection and calls ConnectUnit. Autosearch hands the choice to
 * AutosearchUnit instead. Only one dialog exists at a time, tracked by a QPointer that clears
 * itself when the dialog, deleted on close, goes away. The two buttons and the link functions
 * first check LinkExchangeRunning, so they do nothing while another exchange waits for window
 * events.
 */
#include "link/boxcom.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <array>

#include "core/busy.h"
#include "core/records/link_state.h"
#include "core/widgets/make_widgets.h"
#include "link/link_exchange.h"
#include "link/serial_transport.h"
#include "link/unit_connection.h"

namespace {

// Becomes null once the dialog is deleted on close; LoadBoxcom then builds a new one.
QPointer<boxcom> dialog;
// Entry 0 only pads the table so that button index i (1 to 5) reads kBaudRates[i]; no loop reads
// it.
constexpr std::array<int, 6> kBaudRates = {0, 4800, 9600, 19200, 38400, 115200};

}  // namespace

boxcom::boxcom() {
  setObjectName(QStringLiteral("boxcom"));
  setWindowTitle(QStringLiteral("Serial port setup"));
  setAttribute(Qt::WA_DeleteOnClose);

  Frame2 = new QGroupBox(QStringLiteral("Baudrate:"), this);
  Frame2->setObjectName(QStringLiteral("Frame2"));
  auto* baudLayout = new QVBoxLayout(Frame2);
  // Slot 0 of baud_ and of port_ stays null; baud() and port() check the range before indexing.
  for (int i = 1; i <= 5; ++i) {
    baud_[i] = new QRadioButton(QString::number(kBaudRates[i]), Frame2);
    baud_[i]->setObjectName(QStringLiteral("baud"));
    baud_[i]->setProperty("index", i);
    baudLayout->addWidget(baud_[i]);
  }

  Frame1 = new QGroupBox(QStringLiteral("Port:"), this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  auto* portLayout = new QVBoxLayout(Frame1);
  for (int i = 1; i <= 4; ++i) {
    port_[i] = new QRadioButton(QStringLiteral("Com") + QString::number(i), Frame1);
    port_[i]->setObjectName(QStringLiteral("port"));
    port_[i]->setProperty("index", i);
    portLayout->addWidget(port_[i]);
  }

  cbok = MakeButton(this, "cbok", QStringLiteral("&Ok"));
  cbabbruch = MakeButton(this, "cbabbruch", QStringLiteral("E&xit"));
  Command1 = MakeButton(this, "Command1", QStringLiteral("Autosearch"));
  connect(cbok, &QPushButton::clicked, this, &boxcom::cbok_Click);
  connect(cbabbruch, &QPushButton::clicked, this, &boxcom::cbabbruch_Click);
  connect(Command1, &QPushButton::clicked, this, &boxcom::Command1_Click);

  auto* buttons = new QVBoxLayout;
  buttons->addWidget(cbok);
  buttons->addWidget(cbabbruch);
  buttons->addWidget(Command1);
  buttons->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(Frame2);
  layout->addWidget(Frame1);
  layout->addLayout(buttons);

  // Load: tick the port and the rate in use; anything else ticks nothing.
  if (LinkState.ComPort >= 1 && LinkState.ComPort <= 4) port_[LinkState.ComPort]->setChecked(true);
  // A stored rate that is not in the table leaves every rate unticked.
  for (int i = 1; i <= 5; ++i) {
    if (kBaudRates[i] == LinkState.BaudRate) baud_[i]->setChecked(true);
  }
}

QRadioButton* boxcom::baud(int index) const { return index >= 1 && index <= 5 ? baud_[index] : nullptr; }

QRadioButton* boxcom::port(int index) const { return index >= 1 && index <= 4 ? port_[index] : nullptr; }

void boxcom::cbok_Click() {
  // Not while another exchange waits for window events.
  if (LinkExchangeRunning()) return;
  // The current connection is dropped before the new port and rate are written.
  if (LinkState.Online == 1 && ComPortIsOpen()) {
    DisconnectUnit();
    LinkState.Online = 0;
  }
  BusyOn();
  // With no rate ticked, BaudRate keeps its value; the port loop below keeps ComPort the same way.
  for (int i = 1; i <= 5; ++i) {
    if (baud_[i]->isChecked()) {
      LinkState.BaudRate = kBaudRates[i];
      break;
    }
  }
  for (int i = 1; i <= 4; ++i) {
    if (port_[i]->isChecked()) {
      LinkState.ComPort = static_cast<int16_t>(i);
      break;
    }
  }
  // The ready wait lets window events run: the dialog may be closed (and deleted) meanwhile.
  const QPointer<boxcom> self(this);
  ConnectUnit();
  if (self) close();
}

void boxcom::cbabbruch_Click() { close(); }

void boxcom::Command1_Click() {
  if (LinkExchangeRunning()) return;
  // The search lets window events run: the dialog may be closed (and deleted) meanwhile.
  const QPointer<boxcom> self(this);
  // The dialog closes only when AutosearchUnit returns true and the dialog still exists; otherwise
  // it stays open.
  if (AutosearchUnit() && self) close();
}

boxcom* LoadBoxcom() {
  // A later call returns the dialog that is still open instead of building another.
  if (!dialog) dialog = new boxcom;
  return dialog;
}

boxcom* ShowBoxcom() {
  LoadBoxcom()->show();
  dialog->raise();
  return dialog;
}

boxcom* OpenBoxcom() { return dialog; }
