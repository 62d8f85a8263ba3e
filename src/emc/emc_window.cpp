#include "emc/emc_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/conversions.h"
#include "core/main_database_tables.h"
#include "core/numbers.h"
#include "core/records/records.h"
#include "core/widgets/control_events.h"
#include "core/widgets/make_widgets.h"
#include "core/widgets/panel_controls.h"
#include "core/window_registry.h"
#include "core/window_services.h"
#include "display/grafik.h"
#include "emc/emc_codes.h"
#include "emc/emc_start.h"
#include "emc/load_emc_test.h"
#include "emc/run_activity.h"
#include "emc/run_display.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "storage/displayed_file.h"
#include "testdefs/editor_windows.h"

namespace {

void SetBox(QAbstractButton* box, const LoadedBox& state) {
  const QSignalBlocker block(box);
  box->setChecked(state.checked);
  box->setEnabled(state.enabled);
}

// The margin as the box shows it: a leading blank when not negative.
QString MarginText(int16_t margin) { return (margin >= 0 ? QStringLiteral(" ") : QString()) + QString::number(margin); }

}  // namespace

emc* FindEmc() { return qobject_cast<emc*>(FindWindow(QStringLiteral("emc"))); }

emc::emc(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("emc"));
  setWindowTitle(QStringLiteral("EMC"));
  setAttribute(Qt::WA_DeleteOnClose);

  DBCombo1 = MakeListCombo(this, "DBCombo1");
  // As wide as the editors' lists, whatever the length of the names: the window keeps its
  // buttons inside itself.
  DBCombo1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  DBCombo1->setMinimumContentsLength(30);
  Command1 = MakeButton(this, "Command1", QStringLiteral("Start"));
  Command2 = MakeButton(this, "Command2", QStringLiteral("Stop"));
  Command3 = MakeButton(this, "Command3", QStringLiteral("View settings"));
  Command4 = MakeButton(this, "Command4", QStringLiteral("Refresh graph"));
  Label1 = MakeLabel(this, "Label1", QString());
  Label1->setMinimumWidth(70);
  Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Label2 = MakeLabel(this, "Label2", QStringLiteral("MHz"));
  Label3 = MakeLabel(this, "Label3", QString());
  Label3->setFont(QFont(QStringLiteral("Arial")));
  Label3->setMinimumWidth(40);

  SSTab1 = new QTabWidget(this);
  SSTab1->setObjectName(QStringLiteral("SSTab1"));
  auto* signalsTab = new QWidget;
  Frame1 = new QGroupBox(QStringLiteral("View"), signalsTab);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  Check1 = new MouseUpCheck(QStringLiteral("Peak"), Frame1, "Check1");
  Check2 = new MouseUpCheck(QStringLiteral("QPeak"), Frame1, "Check2");
  Check3 = new MouseUpCheck(QStringLiteral("Average"), Frame1, "Check3");
  Check4 = new MouseUpCheck(QStringLiteral("Sweep"), Frame1, "Check4");
  auto* view = new QGridLayout(Frame1);
  view->addWidget(Check1, 0, 0);
  view->addWidget(Check2, 0, 1);
  view->addWidget(Check3, 1, 0);
  view->addWidget(Check4, 1, 1);
  (new QVBoxLayout(signalsTab))->addWidget(Frame1);
  SSTab1->addTab(signalsTab, QStringLiteral("Signals"));

  auto* ambient = new QWidget;
  Check5 = new MouseUpCheck(QStringLiteral("Calc/View Horizontal"), ambient, "Check5");
  Check6 = new QCheckBox(QStringLiteral("Calc/View Vertical"), ambient);
  Check6->setObjectName(QStringLiteral("Check6"));
  Check7 = new MouseUpCheck(QStringLiteral("Calc On"), ambient, "Check7");
  Check8 = new MouseUpCheck(QStringLiteral("View Ambient"), ambient, "Check8");
  Text1 = new QLineEdit(QStringLiteral("0"), ambient);
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setMaximumWidth(50);
  Label5 = MakeLabel(ambient, "Label5", QStringLiteral("dB"));
  Label6 = MakeLabel(ambient, "Label6", QString());
  Label7 = MakeLabel(ambient, "Label7", QString());
  for (QLabel* field : {Label6, Label7}) {
    field->setFixedSize(12, 12);
    field->setAutoFillBackground(true);
  }
  Label6->setStyleSheet(QStringLiteral("background: #808080"));  // horizontal ambient
  Label7->setStyleSheet(QStringLiteral("background: #808000"));  // vertical ambient
  for (QWidget* w : std::initializer_list<QWidget*>{Check5, Check6, Check7, Check8, Text1}) w->setEnabled(false);
  auto* amb = new QGridLayout(ambient);
  amb->addWidget(Label6, 0, 0);
  amb->addWidget(Check5, 0, 1);
  amb->addWidget(Label7, 1, 0);
  amb->addWidget(Check6, 1, 1);
  amb->addWidget(Check7, 0, 2);
  amb->addWidget(Check8, 1, 2);
  auto* margin = new QHBoxLayout;
  margin->addWidget(Text1);
  margin->addWidget(Label5);
  margin->addStretch();
  amb->addLayout(margin, 2, 1);
  SSTab1->addTab(ambient, QStringLiteral("Ambient"));

  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {Command1, Command2, Command3, Command4}) buttons->addWidget(b);
  auto* readout = new QHBoxLayout;
  readout->addWidget(Label1);
  readout->addWidget(Label2);
  readout->addStretch();
  readout->addWidget(Label3);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(DBCombo1);
  layout->addLayout(buttons);
  layout->addLayout(readout);
  layout->addWidget(SSTab1);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  adjustSize();  // the compact size its contents need, before it becomes a child window

  const auto onMouseUp = [this](MouseUpCheck* box, uint8_t& field) {
    connect(box, &MouseUpCheck::mouseUp, this, [box, &field] {
      field = Ticked(box);
      DisplayState.RedrawRequest = 1;
    });
  };
  onMouseUp(Check1, DisplayState.ViewMaxHold);
  onMouseUp(Check2, DisplayState.ViewQPeak);
  onMouseUp(Check3, DisplayState.ViewAverage);
  onMouseUp(Check4, DisplayState.ViewB);
  onMouseUp(Check5, DisplayState.AmbientHorizontalOn);
  onMouseUp(Check7, DisplayState.AmbientCalcOn);
  onMouseUp(Check8, DisplayState.ViewAmbient);
  connect(Check6, &QCheckBox::toggled, this, [this] {
    DisplayState.AmbientVerticalOn = Ticked(Check6);
    DisplayState.RedrawRequest = 1;
  });
  new MouseUpAction(Command1, [this] { Command1_MouseUp(); });
  new MouseUpAction(Command2, [this] { Command2_MouseUp(); });
  connect(Command3, &QPushButton::clicked, this, &emc::Command3_Click);
  connect(Command4, &QPushButton::clicked, this, &emc::Command4_Click);
  new ListComboEvents(DBCombo1, [this] { return TestsListed(); }, [this] { DBCombo1_Confirm(); });
  new NumericKeyFilter(Text1, [this] { Text1_Enter(); });
  // The test editor hands the test over; without it the button would do nothing.
  Command3->setEnabled(IsWindowRegistered(QStringLiteral("test")));

  const WindowPlacementRecord& p = WindowPlacement;
  PlacePanel(this, p.EmcLeft, p.EmcTop, p.EmcWindowState);
  OpenWindow(QStringLiteral("grafik"));
  TakeOverWindows(true);
  WindowServices.CancelTestReload = [] { EmcRunState.TestReloadPending = 0; };
  WindowServices.ShowResultViews = [] {
    if (emc* w = FindEmc()) w->ShowResultViews();
  };
  EmcRunState.TestReloadPending = 1;
  TestsListed();
  DBCombo1->setEnabled(true);
  ShowRunActive(EmcRunActive());
  DisplayState.RedrawRequest = 1;
  Refresh();
}

emc::~emc() {
  WindowServices.CancelTestReload = nullptr;
  WindowServices.ShowResultViews = nullptr;
}

void emc::closeEvent(QCloseEvent* event) {
  if (EmcRunActive()) {
    // The run's records, file and unit stay in use until it has unwound: it stops as with Stop,
    // and the window closes when it has ended (ShowRunActive).
    Command2_MouseUp();
    closeAfterRun_ = true;
    event->ignore();
    return;
  }
  // Unload: the plot window and the main window get their controls back.
  TakeOverWindows(false);
  DisplayState.ViewQPeak = 0;
  QWidget::closeEvent(event);
}

void emc::TakeOverWindows(bool takeOver) {
  if (grafik* g = FindGrafik()) {
    if (QLabel* l = g->Label("Label1")) l->setVisible(!takeOver);
    if (QLabel* l = g->Label("Label3")) l->setText(takeOver ? QStringLiteral("Peak") : QStringLiteral("Max. Hold"));
    if (QLabel* l = g->Label("Label9")) l->setVisible(takeOver);
    for (QPushButton* b : {g->Command1(), g->Command2(), g->Command3()}) b->setVisible(!takeOver);
  }
  CallService(WindowServices.EnableNormalModeControls, !takeOver);
  // The Normal-mode tools read sweeps, store them and retune the analyzer panels: left open
  // beside the EMC window they would start a series or reopen a panel, so they close.
  if (takeOver) {
    UnloadWindow(QStringLiteral("setsingle"));
    UnloadWindow(QStringLiteral("autost"));
  }
}

bool emc::TestsListed() {
  platform::Recordset tests;
  if (DatabaseState.MainDb &&
      tests.Open(*DatabaseState.MainDb,
                 QStringLiteral("select %1 from %2").arg(test_columns::Name, main_tables::Test))) {
    FillList(DBCombo1, tests, test_columns::Name);
    return tests.RecordCount() > 0;
  }
  // The table cannot be read again: a name picked from the list as last read still goes to the
  // load, which says that it cannot read the test.
  return DBCombo1->count() > 0;
}

void emc::Refresh() {
  if (EmcRunState.TestReloadPending != 1) return;
  DisplayState.RedrawRequest = 0;
  LoadEmcTestIntoWindow(this, TestDefinition.TestName.Padded());
}

void emc::ShowLoadedTest(const LoadedEmcTest& loaded) {
  // A test that could not be read leaves the records with the test loaded before.
  if (loaded.unreadable) ShowText(DBCombo1, TestDefinition.TestName.TrimmedRight());
  if (!loaded.loaded) return;
  ShowText(DBCombo1, loaded.testName);
  if (loaded.rangeTaken) {
    SetBox(Check3, loaded.average);
    SetBox(Check1, loaded.peak);
    SetBox(Check2, loaded.quasiPeak);
    SetBox(Check4, loaded.sweep);
  }
  if (loaded.ambientSet) {
    SetBox(Check5, loaded.ambientHorizontal);
    Text1->setEnabled(true);
    Text1->setText(MarginText(DisplayState.AmbientMargin));
    Check7->setEnabled(true);
    Check8->setEnabled(true);
    Check7->setChecked(true);
    {
      const QSignalBlocker block(Check6);
      Check6->setChecked(loaded.ambientVertical.checked);
    }
    Check6->setEnabled(loaded.ambientVertical.enabled);
    Check8->setChecked(DisplayState.ViewAmbient != 0);
  }
}

void emc::ShowResultViews() {
  const DisplayStateRecord& d = DisplayState;
  // A detector's view is set in the file when the run measured with it, as a load sets it.
  const auto view = [](uint8_t flag) { return LoadedBox{flag == 1, flag == 1}; };
  SetBox(Check3, view(d.ViewAverage));
  SetBox(Check1, view(d.ViewMaxHold));
  SetBox(Check2, view(d.ViewQPeak));
  const bool swept = d.ViewB == 1;
  SetBox(Check4, LoadedBox{swept, swept || TraceStore.MeasMode == kMeasModeSweepAndStep});
}

void emc::ShowRunActive(bool active) {
  Command1->setEnabled(!active);
  DBCombo1->setEnabled(!active);
  if (active || !closeAfterRun_) return;
  // From the event loop, not here: the run ends inside Start's handler or a Timer2 tick, which
  // go on after this. A window gone before then drops the call.
  QMetaObject::invokeMethod(this, [this] { UnloadWindow(objectName()); }, Qt::QueuedConnection);
}

void emc::Command1_MouseUp() {
  if (!Command1->isEnabled()) return;
  StartEmcRun();
}

void emc::Command2_MouseUp() {
  // Stop asks the active run to end; with no run there is nothing to stop.
  if (EmcRunActive()) EmcRunState.StopRequested = 1;
}

void emc::Command3_Click() { ShowTestSettings(TestDefinition.TestName.TrimmedRight()); }

void emc::Command4_Click() {
  // Asked for by the user: a file on display that still cannot be read is said again.
  ForgetDisplayedFileFailure();
  DisplayState.RedrawRequest = 1;
}

void emc::DBCombo1_Confirm() {
  if (EmcRunActive()) return;
  // The load makes the picked test TestName, or, when it cannot read it, keeps the test loaded.
  EmcRunState.TestReloadPending = 1;
  DisplayState.RedrawRequest = 0;
  LoadEmcTestIntoWindow(this, DBCombo1->currentText().trimmed());
}

void emc::Text1_Enter() {
  const std::optional<double> value = ParseLocaleNumber(Text1->text());
  if (!value) return;  // no number: the margin stays
  const std::optional<int16_t> margin = CIntChecked(*value);
  if (!margin) return;  // beyond a whole number's range: the margin stays
  DisplayState.AmbientMargin = *margin;
  DisplayState.RedrawRequest = 1;
}
