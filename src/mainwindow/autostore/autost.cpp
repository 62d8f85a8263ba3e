/*
 * Runs the AutoStore window. It picks the file-name template, edits the store interval and the
 * print option, and starts, pauses or stops the series that AutoSaveStep stores on the timer. All
 * settings live in AutoStoreState rather than in the widgets, which only show and edit them.
 * Closing or destroying the window sets AutoSaveRunning to 0, so the timer stops storing. The
 * interval box is applied through an event filter on Return, Enter or loss of focus. Each button
 * does nothing while the busy cursor shows.
 */
#include "mainwindow/autostore/autost.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/records/records.h"
#include "core/widgets/control_events.h"
#include "core/widgets/make_widgets.h"
#include "core/window_services.h"
#include "link/link_exchange.h"
#include "link/setting_sequences.h"
#include "link/unit_connection.h"
#include "mainwindow/autostore/auto_save.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/prompts.h"

namespace {

// The box is always rewritten from this text, so it shows the interval in force; 60 shows as "
// 60".
QString IntervalText() { return QStringLiteral(" ") + QString::number(AutoStoreState.SaveInterval); }

// The buttons do nothing while the hourglass shows: a store, a read or another operation runs.
bool Busy() { return platform::BusyCursorShown(); }

}  // namespace

autost::autost(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("autost"));
  setWindowTitle(QStringLiteral("AutoStore"));
  setAttribute(Qt::WA_DeleteOnClose);

  Command1 = MakeButton(this, "Command1", QStringLiteral("Select &Filename"));
  Label1 = MakeLabel(this, "Label1", QStringLiteral("Filename"));
  Label1->setFrameShape(QFrame::Panel);
  Label1->setFrameShadow(QFrame::Sunken);
  // A long path is cut at the window's edge instead of widening it.
  Label1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  Label3 = MakeLabel(this, "Label3", QStringLiteral("Store every"));
  Text1 = new QLineEdit(this);
  Text1->setObjectName(QStringLiteral("Text1"));
  // Wide enough for five digits; the longest interval allowed, 3600, has four.
  Text1->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral(" 00000 ")));
  Label2 = MakeLabel(this, "Label2", QStringLiteral("seconds"));
  Label5 = MakeLabel(this, "Label5", QStringLiteral("Next storage:"));
  Label4 = MakeLabel(this, "Label4");
  Label4->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00:00:00 PM ")));
  Check1 = new QCheckBox(QStringLiteral("Print after storage"), this);
  Check1->setObjectName(QStringLiteral("Check1"));
  Command2 = MakeButton(this, "Command2", QStringLiteral("&Start"));
  Command4 = MakeButton(this, "Command4", QStringLiteral("S&top"));
  Command3 = MakeButton(this, "Command3", QStringLiteral("E&xit"));

  connect(Command1, &QPushButton::clicked, this, &autost::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &autost::Command2_Click);
  connect(Command4, &QPushButton::clicked, this, &autost::Command4_Click);
  connect(Command3, &QPushButton::clicked, this, &autost::Command3_Click);
  // Also when the program sets the box.
  connect(Check1, &QCheckBox::toggled, this, &autost::Check1_Click);
  Text1->installEventFilter(this);

  auto* interval = new QHBoxLayout;
  interval->addWidget(Label3);
  interval->addWidget(Text1);
  interval->addWidget(Label2);
  interval->addStretch(1);
  auto* next = new QHBoxLayout;
  next->addWidget(Label5);
  next->addWidget(Label4, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Command2);
  buttons->addWidget(Command4);
  buttons->addWidget(Command3);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Command1);
  layout->addWidget(Label1);
  layout->addLayout(interval);
  layout->addLayout(next);
  layout->addWidget(Check1);
  layout->addLayout(buttons);
  const QSize compact = sizeHint();
  // The window is at least 40 character widths wide, so the file-name label has room even though
  // its size policy asks for none.
  resize(std::max(compact.width(), fontMetrics().horizontalAdvance(QLatin1Char('X')) * 40), compact.height());

  // Each opening of the window starts the numbering again; the template, interval and print option
  // carry over from before.
  AutoStoreState.AutoSaveCounter = 0;
  Text1->setText(IntervalText());
  Check1->setChecked(AutoStoreState.AutoPrint == 1);
  Label1->setText(AutoStoreState.AutoSaveTemplate.trimmed());
}

autost::~autost() {
  // The box loses its focus while the window goes: nothing is applied then.
  Text1->removeEventFilter(this);
  // Destroying the window ends the running series just as closing it does, and AutoStoreTimerStep
  // stores nothing while this is 0.
  AutoStoreState.AutoSaveRunning = 0;
}

void autost::closeEvent(QCloseEvent* event) {
  AutoStoreState.AutoSaveRunning = 0;
  QWidget::closeEvent(event);
}

bool autost::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Text1) {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        ApplyInterval();
        // The key is consumed here, so the box never sees it.
        return true;
      }
    } else if (event->type() == QEvent::FocusOut) {
      ApplyInterval();
    }
  }
  return QWidget::eventFilter(watched, event);
}

// Text that is not a number keeps the old interval. A number is held within 5..3600 and rounded
// half to even, so "2" gives 5 and "6.5" gives 6. Either way the box is then rewritten from the
// state.
void autost::ApplyInterval() {
  if (const std::optional<int32_t> seconds = SaveIntervalFromText(Text1->text()))
    AutoStoreState.SaveInterval = *seconds;
  Text1->setText(IntervalText());
}

void autost::Check1_Click() { AutoStoreState.AutoPrint = Check1->isChecked() ? 1 : 0; }

void autost::Command1_Click() {
  if (Busy()) return;
  platform::FileDialogRequest request;
  request.kind = platform::FileDialogKind::Save;
  request.title = QStringLiteral("Save Data");
  request.filter = QStringLiteral("Measurement (*.mes) |*.mes");
  request.filterIndex = 1;
  request.defaultExtension = QStringLiteral("MES");
  // The template is offered with ".mes" appended, which is the form TemplateFromFileName strips
  // off again.
  request.fileName = AutoStoreState.AutoSaveTemplate.trimmed() + QStringLiteral(".mes");
  request.flags = platform::kFileSaveAs;
  // Refused in the dialog, before it asks to create or replace the file; the template stays.
  request.refusal = TemplateRefusal;
  // The window may be closed while the dialog is open; the name chosen is kept all the same.
  const QPointer<autost> alive(this);
  const std::optional<QString> chosen = platform::SaveFileDialog(request);
  if (!chosen) return;
  // A name that does not end in ".mes" leaves the template unchanged; "run.MES" gives the template
  // "run".
  if (const std::optional<QString> stem = TemplateFromFileName(*chosen)) AutoStoreState.AutoSaveTemplate = *stem;
  // XXX marks where the stores put their counter, so a template "run" shows as "runXXX.mes".
  if (alive) Label1->setText(AutoStoreState.AutoSaveTemplate.trimmed() + QStringLiteral("XXX.mes"));
}

void autost::Command2_Click() {
  if (Busy()) return;
  LinkExchange exchange;
  if (!exchange) return;
  // Start and Pause share this button: while a series runs it pauses it, and unlike Stop it keeps
  // the counter.
  if (AutoStoreState.AutoSaveRunning != 0) {
    AutoStoreState.AutoSaveRunning = 0;
    ShowStopped();
    CallService(WindowServices.SetAutoCheck, 0);
  } else {
    AutoStoreState.AutoSaveRunning = 1;
    AutoStoreState.LimitLinesNotReadSaid.ForgetAll();  // a new series
    AutoStoreState.CorrectionsLacked.clear();
    Command2->setText(QStringLiteral("Pause"));
  }
  // This runs on pause as well as on start. Settings are read and the first store is scheduled
  // only when the series is running and the unit is online.
  if (LinkState.Online == 0) ConnectUnit();
  if (AutoStoreState.AutoSaveRunning == 1 && LinkState.Online == 1) {
    ReadAllSettings();
    CallService(WindowServices.SetAutoCheck, 1);
    // The first store one interval after the start.
    ScheduleNextSave();
  }
}

// Unlike Pause, Stop also resets the counter, so the next series again begins with a file name
// without a number.
void autost::Command4_Click() {
  if (Busy()) return;
  AutoStoreState.AutoSaveRunning = 0;
  AutoStoreState.AutoSaveCounter = 0;
  CallService(WindowServices.SetAutoCheck, 0);
  ShowStopped();
}

// Exit resets the counter and the Auto check, then passes the window to UnloadForm.
// AutoSaveRunning is cleared by closeEvent or the destructor, not here.
void autost::Command3_Click() {
  if (Busy()) return;
  AutoStoreState.AutoSaveCounter = 0;
  CallService(WindowServices.SetAutoCheck, 0);
  UnloadForm(this);
}

void autost::ShowStopped() { Command2->setText(QStringLiteral("Start")); }
