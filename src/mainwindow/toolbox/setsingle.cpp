/*
 * Builds the Toolbox window and ties its controls to the shared records. The step buttons open a
 * LinkExchange, move AnalyzerSettings.CenterFreq by the Text2 amount, mirror it in the measur
 * panel and send it, connecting for that one command when offline. The trigger level is stored in
 * the unit's own terms and shown with UnitOffset and Attenuator added; typed entries and "Cursor 1
 * -->" subtract them again and clamp. Start runs TriggeredSingleMeasurement inside the click, and
 * Stop, closing or destruction clear TriggerWait so its wait returns.
 */
#include "mainwindow/toolbox/setsingle.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <optional>

#include "core/level_math.h"
#include "core/numbers.h"
#include "core/records/records.h"
#include "core/twips.h"
#include "core/widgets/make_widgets.h"
#include "core/widgets/mouse_up.h"
#include "core/widgets/panel_controls.h"
#include "core/window_registry.h"
#include "core/window_services.h"
#include "link/analyzer_commands.h"
#include "link/link_exchange.h"
#include "link/loss_correction.h"
#include "link/setting_sequences.h"
#include "link/trace_reading.h"
#include "link/unit_connection.h"
#include "mainwindow/mdi.h"
#include "mainwindow/panels/measur.h"
#include "mainwindow/toolbox/triggered_measurement.h"

namespace {

// The trigger level in the unit's own terms.
constexpr float kLowestTrigger = -99.8f;
// Every stored trigger level lies in [-99.8, -27].
constexpr float kHighestTrigger = -27.0f;
// A step result is clamped to [0, 1050], in the same unit as the step field.
constexpr double kLowestCenterFreq = 0;
constexpr double kHighestCenterFreq = 1050;
// The toolbox stands this far left of and above the Display Mode panel.
constexpr int kOffsetFromDetec = 500;  // twips

// With offset 0 and attenuator 10, a typed -20 becomes -30. A typed -10 gives -20, which is
// clamped to -27.
float ClampTrigger(double level) {
  return static_cast<float>(std::clamp(level, double(kLowestTrigger), double(kHighestTrigger)));
}

// Loss/gain correction minus the distance term at cursor 1, as the plot shows the level there.
float CursorCorrection() {
  float d = 0;
  const float config = CorrectionSetup.ConfigDist;
  const float limit = LimitSelection.MaxLimitDist;
  // The distance term only applies when correction is on and both distances are positive and
  // differ, as d = LinToDb(limit / config), for example with a ratio of 10 / 3.
  if (CorrectionSetup.CorrectionOn == 1 && config > 0 && limit > 0 && config != limit) {
    double ratio = double(limit) / double(config);
    d = static_cast<float>(LinToDb(ratio));
  }
  // CalcLossCorrection leaves its result in CorrectionCache.LossCorrection. Subtracting d changes
  // that shared cache itself, not a copy.
  CalcLossCorrection(DisplayState.Cursor1Freq);
  CorrectionCache.LossCorrection -= d;
  return CorrectionCache.LossCorrection;
}

}  // namespace

setsingle::setsingle(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("setsingle"));
  setWindowTitle(QStringLiteral("Toolbox"));
  setAttribute(Qt::WA_DeleteOnClose);

  Frame1 = new QGroupBox(QStringLiteral("Freq. Steps"), this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  Text2 = new QLineEdit(QStringLiteral("10"), Frame1);
  Text2->setObjectName(QStringLiteral("Text2"));
  Command4 = MakeButton(Frame1, "Command4", QStringLiteral("Step -"));
  Command5 = MakeButton(Frame1, "Command5", QStringLiteral("Step +"));
  Label1 = MakeLabel(this, "Label1", QStringLiteral("Triggervalue"));
  Text1 = new QLineEdit(this);
  Text1->setObjectName(QStringLiteral("Text1"));
  Label2 = MakeLabel(this, "Label2", QString());
  Command1 = MakeButton(this, "Command1", QStringLiteral("Cursor 1 -->"));
  Label4 = MakeLabel(this, "Label4", QStringLiteral("Read signal after trigger"));
  Check1 = new MouseUpCheck(QStringLiteral("Print after trigger and wait for trigger"), this, "Check1");
  Command2 = MakeButton(this, "Command2", QStringLiteral("Start"));
  Command3 = MakeButton(this, "Command3", QStringLiteral("Stop"));
  Label3 = MakeLabel(this, "Label3", QStringLiteral("Not activ"));
  Label3->setFrameShape(QFrame::Panel);
  Label3->setFrameShadow(QFrame::Sunken);
  Label3->setAlignment(Qt::AlignCenter);
  Picture1 = MakeLine(this, "Picture1");
  // Both entries are sized to hold "-0000.00".
  const int entryWidth = fontMetrics().horizontalAdvance(QStringLiteral("-0000.00"));
  Text1->setFixedWidth(entryWidth);
  Text2->setFixedWidth(entryWidth);

  new MouseUpAction(Command4, [this] { Command4_MouseUp(); });
  new MouseUpAction(Command5, [this] { Command5_MouseUp(); });
  new MouseUpAction(Command1, [this] { Command1_MouseUp(); });
  connect(Check1, &MouseUpCheck::mouseUp, this, &setsingle::Check1_MouseUp);
  connect(Command2, &QPushButton::clicked, this, &setsingle::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &setsingle::Command3_Click);
  new NumericKeyFilter(Text1, [this] { Text1_Enter(); });
  // Keys are still filtered, but Enter triggers nothing in the step field.
  new NumericKeyFilter(Text2, {});  // Enter types nothing here

  auto* steps = new QHBoxLayout(Frame1);
  steps->addWidget(Text2);
  steps->addWidget(Command4);
  steps->addWidget(Command5);
  auto* level = new QHBoxLayout;
  level->addWidget(Label1);
  level->addWidget(Text1);
  level->addWidget(Label2, 1);
  level->addWidget(Command1);
  auto* run = new QHBoxLayout;
  run->addWidget(Command2);
  run->addWidget(Command3);
  run->addWidget(Label3, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Frame1);
  layout->addWidget(Picture1);
  layout->addWidget(Label4);
  layout->addLayout(level);
  layout->addWidget(Check1);
  layout->addLayout(run);
  // The minimum widths fit the longest texts, so the layout does not shift as the unit or the
  // state text changes.
  Label2->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("dBuV/m")));
  Label3->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral(" Wait for trigger ")));
  resize(sizeHint());

  // At the Display Mode panel's stored place, moved up and left; never outside the main
  // window's client area (the offset can make the position negative).
  int left = TwipsToPixels(WindowPlacement.DetecLeft - kOffsetFromDetec);
  int top = TwipsToPixels(WindowPlacement.DetecTop - kOffsetFromDetec);
  // Without a child window area, only the clamp to zero below applies.
  if (QMdiArea* area = ChildWindowArea()) {
    // The frame adds its borders and title bar to the window's own size.
    const int border = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    const int title = style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const QSize room = area->viewport()->size();
    // With an 800-pixel viewport, a 300-pixel window and 4-pixel borders, left is at most 492.
    left = std::min(left, room.width() - width() - 2 * border);
    top = std::min(top, room.height() - height() - title - border);
  }
  // The clamp to zero comes last, so a window wider than the area still starts at 0.
  move(std::max(left, 0), std::max(top, 0));
  Refresh();
}

// Clearing TriggerWait makes a wait still running return at its next poll.
setsingle::~setsingle() { SingleMeasurement.TriggerWait = 0; }

void setsingle::closeEvent(QCloseEvent* event) {
  // A waiting measurement ends at its next poll, before the window is deleted.
  SingleMeasurement.TriggerWait = 0;
  QWidget::closeEvent(event);
}

void setsingle::Refresh() {
  Label3->setText(SingleMeasurement.TriggerWait == 1 ? QStringLiteral("Wait for trigger")
                                                      : QStringLiteral("Not activ"));
  Label2->setText(CorrectionSetup.UnitName.TrimmedRight());
  ShowTriggerLevel();
  Check1->setChecked(SingleMeasurement.PrintAfterSingle == 1);
}

void setsingle::ShowState(const QString& state) {
  Label3->setText(state);
  // repaint paints at once, because this is called while the measurement runs inside the Start
  // click.
  Label3->repaint();
}

void setsingle::ShowTriggerLevel() {
  // TriggerLevel -30 with offset 0 and attenuator 10 shows as -20.0.
  const float shown = SingleMeasurement.TriggerLevel + CorrectionSetup.UnitOffset + AnalyzerSettings.Attenuator;
  Text1->setText(FormatNumber(shown, "###0.0"));
}

void setsingle::Check1_MouseUp() { SingleMeasurement.PrintAfterSingle = Ticked(Check1); }

void setsingle::Text1_Enter() {
  // A text that is not a number keeps the level in force.
  if (const std::optional<double> entered = ParseLocaleNumber(Text1->text()); entered && std::isfinite(*entered))
    SingleMeasurement.TriggerLevel =
        ClampTrigger(static_cast<float>(*entered - CorrectionSetup.UnitOffset - AnalyzerSettings.Attenuator));
  ShowTriggerLevel();
}

void setsingle::Command1_MouseUp() {
  const float correction = CursorCorrection();
  // For a cursor at -20 with offset 0, attenuator 10 and correction 2, the stored level is -32.
  const float level =
      DisplayState.Cursor1Level - CorrectionSetup.UnitOffset - AnalyzerSettings.Attenuator - correction;
  SingleMeasurement.TriggerLevel = ClampTrigger(level);
  ShowTriggerLevel();
}

void setsingle::Command4_MouseUp() { StepFrequency(-1); }

void setsingle::Command5_MouseUp() { StepFrequency(+1); }

void setsingle::StepFrequency(int sign) {
  LinkExchange exchange;
  // A refused exchange leaves both the step text and the frequency untouched.
  if (!exchange) return;
  const std::optional<double> step = ParseLocaleNumber(Text2->text());
  if (!step || !std::isfinite(*step)) return;
  const float stepMHz = static_cast<float>(*step);
  // Rewrites the step field as the float that is actually used.
  Text2->setText(NumberText(stepMHz));
  float& center = AnalyzerSettings.CenterFreq;
  // A centre of 100 with a step of 10 gives 90 or 110. A centre of 5 stepped down by 10 gives -5,
  // which is clamped to 0.
  const float moved = sign < 0 ? center - stepMHz : center + stepMHz;
  center = static_cast<float>(std::clamp(double(moved), kLowestCenterFreq, kHighestCenterFreq));
  if (auto* panel = qobject_cast<measur*>(LoadWindow(QStringLiteral("measur"))))
    panel->Text1->setText(FormatNumber(center, "###0.00"));
  if (LinkState.Online == 0) {
    // Connected for this one command; a connect that failed has reported already.
    ConnectUnit();
    // Captured before the command, so only a connect made and succeeded here is undone.
    const bool connected = LinkState.Online == 1;
    SetCenterFreq();
    if (connected) DisconnectUnit();
  } else {
    SetCenterFreq();
  }
  if (AnalyzerSettings.CalcOn == 1) SetCalcOn();
  // After a one-off connect the link is offline again, so nothing is read back.
  if (LinkState.Online == 1) {
    ReadAllSettings();
    ReadSelectedTraces();
  }
}

void setsingle::Command2_Click() {
  // Refused while another exchange waits for window events: nothing changes.
  if (!LinkExchange()) return;
  DisplayState.AutoMode = 0;
  // Auto reading is switched off in the record and through the window service before the wait
  // starts.
  CallService(WindowServices.SetAutoCheck, 0);
  SingleMeasurement.TriggerWait = 1;
  // Returns only when the series has ended.
  TriggeredSingleMeasurement(this);
}

// Clearing the flag is enough; the running wait or the loop sees it at its next check.
void setsingle::Command3_Click() { SingleMeasurement.TriggerWait = 0; }
