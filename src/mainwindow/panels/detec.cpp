/*
 * Display Mode panel: it sets the unit's read mode, the calculation and the settings memories, and
 * chooses which traces and limit lines are in view. Every handler first opens a LinkExchange. When
 * the exchange is refused, the handler repaints through Refresh so the controls show the state in
 * force again. Otherwise it writes AnalyzerSettings or DisplayState and sends the matching unit
 * command. Refresh paints all controls from those records and re-reads the limit lines;
 * ShowLimitLines turns the selected limit numbers into names, log flags and distances. Form_Load,
 * called by the constructor, marks the panel open in DisplayState.DetecOpen, and the destructor
 * clears that mark.
 */
#include "mainwindow/panels/detec.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <array>

#include "core/blanks.h"
#include "core/main_database_tables.h"
#include "core/records/records.h"
#include "core/return_to_live.h"
#include "core/widgets/control_events.h"
#include "core/widgets/make_widgets.h"
#include "core/widgets/mouse_up.h"
#include "core/widgets/panel_controls.h"
#include "core/widgets/stored_lists.h"
#include "link/analyzer_commands.h"
#include "link/link_exchange.h"
#include "link/setting_sequences.h"
#include "link/unit_connection.h"
#include "platform/db/lock_wait.h"
#include "storage/main_database.h"

namespace {

// The index of a caption is the ReadMode value and trace slot that odet_MouseUp sets for it.
constexpr std::array<const char*, 5> kReadModeCaptions = {"Sample", "Memory B", "Memory A - B", "Average",
                                                          "Max. Hold"};
// Index 0 clears both ViewB and ViewAB, 1 sets ViewB, 2 sets ViewAB (see omemb_MouseUp).
constexpr std::array<const char*, 3> kMemoryViewCaptions = {"Memory Off", "Memory B", "Memory A-B"};
// Index in odet_ of the Memory A - B option, which excludes the calculation.
constexpr int kMemoryAMinusB = 2;

// A yes/no field as a 16-bit truth value: -1 true, 0 false.
std::optional<int16_t> TruthField(const platform::Recordset& rows, const QString& name) {
  // A missing or unreadable field gives nullopt; any nonzero value, such as 1, becomes -1.
  const std::optional<int32_t> v = WholeField(rows, name);
  if (!v) return std::nullopt;
  return static_cast<int16_t>(*v != 0 ? -1 : 0);
}

// Shown in a limit list and stored as the line's name when its number matches no row.
const QString kNotSet = QStringLiteral("Not set");

}  // namespace

detec::detec(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("detec"));
  setWindowTitle(QStringLiteral("Display Mode"));
  setAttribute(Qt::WA_DeleteOnClose);

  Frame1 = new QGroupBox(QStringLiteral("Analyzer"), this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  auto* analyzer = new QGridLayout(Frame1);
  // Row i % 3, column i / 3: options 0 to 2 fill column 0, options 3 and 4 sit in column 1 at rows
  // 0 and 1, and column 2 holds the calculation controls.
  for (int i = 0; i < 5; ++i) {
    odet_[i] = new MouseUpOption(QString::fromLatin1(kReadModeCaptions[size_t(i)]), Frame1, "odet", i);
    analyzer->addWidget(odet_[i], i % 3, i / 3);
    connect(odet_[i], &MouseUpOption::mouseUp, this, &detec::odet_MouseUp);
  }
  Check7 = new MouseUpCheck(QStringLiteral("Calculation On"), Frame1, "Check7");
  Command4 = MakeButton(Frame1, "Command4", QStringLiteral("Reset Calculation"));
  Command1 = MakeButton(Frame1, "Command1", QStringLiteral("Save A -> B"));
  analyzer->addWidget(Check7, 0, 2);
  analyzer->addWidget(Command4, 1, 2);
  analyzer->addWidget(Command1, 2, 2);
  connect(Check7, &MouseUpCheck::mouseUp, this, &detec::Check7_MouseUp);
  new MouseUpAction(Command4, [this] { Command4_MouseUp(); });
  connect(Command1, &QPushButton::clicked, this, &detec::Command1_Click);

  Frame3 = new QGroupBox(QStringLiteral("Settings"), this);
  Frame3->setObjectName(QStringLiteral("Frame3"));
  auto* memories = new QHBoxLayout(Frame3);
  cset = new QComboBox(Frame3);
  cset->setObjectName(QStringLiteral("cset"));
  cset->installEventFilter(this);
  Command2 = MakeButton(Frame3, "Command2", QStringLiteral("Save"));
  Command3 = MakeButton(Frame3, "Command3", QStringLiteral("Recall"));
  memories->addWidget(cset);
  memories->addWidget(Command2);
  memories->addWidget(Command3);
  // Refresh refills this list with signals blocked, so only a user's choice reaches cset_Click.
  connect(cset, &QComboBox::currentIndexChanged, this, &detec::cset_Click);
  new MouseUpAction(Command2, [this] { Command2_MouseUp(); });
  new MouseUpAction(Command3, [this] { Command3_MouseUp(); });

  Frame4 = new QGroupBox(QStringLiteral("Read / View"), this);
  Frame4->setObjectName(QStringLiteral("Frame4"));
  auto* view = new QGridLayout(Frame4);
  Check1 = new MouseUpCheck(QStringLiteral("Sample"), Frame4, "Check1");
  Check2 = new MouseUpCheck(QStringLiteral("Average"), Frame4, "Check2");
  Check3 = new MouseUpCheck(QStringLiteral("Max. Hold"), Frame4, "Check3");
  view->addWidget(Check1, 0, 0);
  view->addWidget(Check2, 1, 0);
  view->addWidget(Check3, 2, 0);
  for (int i = 0; i < 3; ++i) {
    omemb_[i] = new MouseUpOption(QString::fromLatin1(kMemoryViewCaptions[size_t(i)]), Frame4, "omemb", i);
    view->addWidget(omemb_[i], i, 1);
    connect(omemb_[i], &MouseUpOption::mouseUp, this, &detec::omemb_MouseUp);
  }
  Check5 = new MouseUpCheck(QStringLiteral("View Max. Hold limit"), Frame4, "Check5");
  Check6 = new MouseUpCheck(QStringLiteral("View Average limit"), Frame4, "Check6");
  DBCombo1 = MakeListCombo(Frame4, "DBCombo1");
  DBCombo2 = MakeListCombo(Frame4, "DBCombo2");
  view->addWidget(Check5, 3, 0);
  view->addWidget(DBCombo1, 3, 1);
  view->addWidget(Check6, 4, 0);
  view->addWidget(DBCombo2, 4, 1);
  // All five view boxes share one handler, which tells them apart by the box pointer.
  for (MouseUpCheck* box : {Check1, Check2, Check3, Check5, Check6})
    connect(box, &MouseUpCheck::mouseUp, this, [this, box] { ViewCheck_MouseUp(box); });
  // Lists whose rows were never read are not inert: a pick from them is refused with the reason.
  new ListComboEvents(DBCombo1, [this] { return !Data1.IsOpen() || HasRows(); }, [this] { DBCombo1_Confirm(); });
  new ListComboEvents(DBCombo2, [this] { return !Data1.IsOpen() || HasRows(); }, [this] { DBCombo2_Confirm(); });

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Frame1);
  layout->addWidget(MakeLine(this, "Line1"));
  layout->addWidget(Frame3);
  layout->addWidget(MakeLine(this, "Line2"));
  layout->addWidget(Frame4);
  layout->addWidget(MakeLine(this, "Line3"));
  layout->addWidget(MakeLabel(this, "Label1"));
  layout->addWidget(MakeLabel(this, "Label2"));

  Form_Load();
}

detec::~detec() { DisplayState.DetecOpen = 0; }

void detec::Form_Load() {
  const WindowPlacementRecord& p = WindowPlacement;
  PlacePanel(this, p.DetecLeft, p.DetecTop, p.DetecWindowState);
  DisplayState.DetecOpen = 1;
  // The result of the open is not checked here; each read of database_ reports its own failure.
  static_cast<void>(database_.Open(MainDatabasePath(), true));
  static_cast<void>(ReadLimitLines(nullptr));
  Refresh();  // a loaded panel is shown, and so painted
}

// An index out of range gives nullptr, so Refresh with an out-of-range ReadMode ticks no option.
MouseUpOption* detec::odet(int index) const { return index >= 0 && index < 5 ? odet_[index] : nullptr; }
MouseUpOption* detec::omemb(int index) const { return index >= 0 && index < 3 ? omemb_[index] : nullptr; }

bool detec::HasRows() const { return Data1.IsOpen() && Data1.RecordCount() > 0; }

bool detec::eventFilter(QObject* watched, QEvent* event) {
  // The memory list cannot be typed into; the arrow keys still move the choice, and Tab and
  // Shift+Tab leave the list.
  if (watched == cset && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Keys without text, such as the arrows, pass through to the list. A text key is eaten with a
    // beep.
    if (!key->text().isEmpty() && !MovesFocus(key)) {
      QApplication::beep();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void detec::odet_MouseUp(int index) {
  LinkExchange exchange;
  // The refusal repaints, so the option that was clicked falls back to the mode in force.
  if (!exchange) return Refresh();
  if (index < 0 || index > 4) return;
  AnalyzerSettingsRecord& s = AnalyzerSettings;
  DisplayStateRecord& ds = DisplayState;
  // ReadMode and the trace slot both take the option's index, for example 3 for Average.
  s.ReadMode = static_cast<uint8_t>(index);
  switch (index) {
    case 0:
      CorrectionCache.TraceSlot = 0;
      ds.ViewSample = 1;
      SetDetectorMode();
      break;
    case 1:
      CorrectionCache.TraceSlot = 1;
      ds.ViewB = 1;
      ds.ViewAB = 0;
      SetDetectorMode();
      break;
    case 2:
      // Memory A - B runs without the calculation.
      if (s.CalcOn == 1) {
        SetCalcOff();
        s.CalcOn = 0;
      }
      CorrectionCache.TraceSlot = 2;
      ds.ViewB = 0;
      ds.ViewAB = 1;
      SetDetectorMode();
      // Only this mode reads all settings back after the change.
      ReadAllSettings();
      break;
    case 3:
      CorrectionCache.TraceSlot = 3;
      ds.ViewAverage = 1;
      SetDetectorMode();
      break;
    case 4:
      CorrectionCache.TraceSlot = 4;
      ds.ViewMaxHold = 1;
      SetDetectorMode();
      break;
  }
  Refresh();
}

void detec::Check7_MouseUp() {
  LinkExchange exchange;
  if (!exchange) return Refresh();
  // With Memory A - B selected, the tick is undone locally and no command is sent.
  if (Check7->isChecked() && odet_[kMemoryAMinusB]->isChecked()) {
    // The calculation cannot run with memory A - B.
    Check7->setChecked(false);
    return;
  }
  if (Check7->isChecked()) {
    SetCalcOn();
    AnalyzerSettings.CalcOn = 1;
  } else {
    SetCalcOff();
    AnalyzerSettings.CalcOn = 0;
  }
  // The unit's detector mode is read back after the calculation changes; Refresh then enables
  // Average and Max. Hold only while CalcOn is 1.
  ReadDetectorMode();
  Refresh();
}

void detec::Command4_MouseUp() {
  LinkExchange exchange;
  if (!exchange) return Refresh();
  // When the calculation was off, it is marked on and the panel repainted first, so Average and
  // Max. Hold become selectable; the reset is then sent either way.
  if (AnalyzerSettings.CalcOn == 0) {
    AnalyzerSettings.CalcOn = 1;
    Refresh();
  }
  SetCalcOn();
}

void detec::Command1_Click() {
  LinkExchange exchange;
  if (!exchange) return Refresh();
  SaveAToB();
}

void detec::cset_Click() {
  LinkExchange exchange;
  if (!exchange) {
    // Refused: the list shows the memory in use again.
    const QSignalBlocker block(cset);
    // The stored position is restored only when the list holds it, and the blocker keeps this from
    // re-entering cset_Click.
    if (AnalyzerSettings.SettingsMemoryNo < cset->count()) cset->setCurrentIndex(AnalyzerSettings.SettingsMemoryNo);
    return;
  }
  const int position = cset->currentIndex();
  // Stores the list position itself; -1 (an empty list) and values above 255 are ignored.
  if (position >= 0 && position <= 255) AnalyzerSettings.SettingsMemoryNo = static_cast<uint8_t>(position);
}

void detec::Command2_MouseUp() {
  LinkExchange exchange;
  if (!exchange) return Refresh();
  SaveUnitMemory();
}

void detec::Command3_MouseUp() {
  LinkExchange exchange;
  if (!exchange) return Refresh();
  RecallUnitMemory();
  // After a recall, an offline unit is reconnected, the calculation is sent again if it was on,
  // and all settings are read back.
  if (LinkState.Online == 0) ConnectUnit();
  if (AnalyzerSettings.CalcOn == 1) SetCalcOn();
  ReadAllSettings();
}

void detec::ViewCheck_MouseUp(MouseUpCheck* box) {
  LinkExchange exchange;
  if (!exchange) return Refresh();
  DisplayStateRecord& ds = DisplayState;
  const uint8_t ticked = Ticked(box);
  if (box == Check1) ds.ViewSample = ticked;
  if (box == Check2) ds.ViewAverage = ticked;
  if (box == Check3) ds.ViewMaxHold = ticked;
  if (box == Check5 || box == Check6) {
    (box == Check5 ? ds.ViewLimitMax : ds.ViewLimitAve) = ticked;
    // Only the limit boxes repaint the panel; all five boxes request a redraw of the plot.
    Refresh();  // the limit distance depends on the lines in view
  }
  ds.RedrawRequest = 1;
}

void detec::omemb_MouseUp(int index) {
  LinkExchange exchange;
  if (!exchange) return Refresh();
  if (index < 0 || index > 2) return;
  // Index 0 clears both memory views.
  DisplayState.ViewB = index == 1 ? 1 : 0;
  DisplayState.ViewAB = index == 2 ? 1 : 0;
  DisplayState.RedrawRequest = 1;
}

void detec::DBCombo1_Confirm() {
  ConfirmLimit(DBCombo1, LimitSelection.MaxLimitNr, LimitSelection.MaxLimitName.TrimmedRight());
}

void detec::DBCombo2_Confirm() {
  ConfirmLimit(DBCombo2, LimitSelection.AverageLimitNr, LimitSelection.AverageLimitName.TrimmedRight());
}

void detec::ConfirmLimit(QComboBox* box, int32_t& limitNr, const QString& inUse) {
  LinkExchange exchange;
  if (!exchange) return Refresh();
  // The repaint takes the line's name, log flag and distance from the rows read last.
  if (!ReadBeforePick(database_, {Data1.IsOpen()}, [this](QString* error) { return ReadLimitLines(error); }, box,
                      inUse, windowTitle(), SayWhenLinkIdle))
    return;
  if (!HasRows()) return;
  // Matches the picked name with its blanks trimmed. With no matching row, or no readable number,
  // the stored number stays; the plot is still redrawn and the panel repainted.
  if (Data1.FindFirst(main_columns::LimitName, QStringLiteral("="), TrimBlanks(box->currentText()))) {
    if (const std::optional<int32_t> nr = WholeField(Data1, main_columns::LimitNumber)) {
      limitNr = *nr;
      // A new limit line leaves any stored file and shows the live traces again.
      ReturnToLiveTraces();
    }
  }
  DisplayState.RedrawRequest = 1;
  Refresh();
}

void detec::Refresh() {
  // As the Measurement panel's, the repaint never waits for a held main database.
  const platform::LockWaitScope noWait(database_, platform::LockWait::None);
  const AnalyzerSettingsRecord& s = AnalyzerSettings;
  const DisplayStateRecord& ds = DisplayState;
  if (MouseUpOption* mode = odet(s.ReadMode)) mode->setChecked(true);

  {
    const QSignalBlocker block(cset);
    cset->clear();
    // Names are taken from index 1 up, and no index past the end of the array is used. For
    // example, with a count of 10 and 8 names, entries 1 to 7 are listed. Position p shows name p
    // + 1, and cset_Click stores the position p as SettingsMemoryNo.
    const int count = std::min<int>(s.SettingsMemoryCount, int(s.SettingsMemoryNames.size()) - 1);
    for (int i = 1; i <= count; ++i) cset->addItem(s.SettingsMemoryNames[size_t(i)].TrimmedRight());
    if (s.SettingsMemoryNo < cset->count()) cset->setCurrentIndex(s.SettingsMemoryNo);
  }

  Check1->setChecked(ds.ViewSample != 0);
  Check2->setChecked(ds.ViewAverage != 0);
  Check3->setChecked(ds.ViewMaxHold != 0);
  Check6->setChecked(ds.ViewLimitAve != 0);
  Check5->setChecked(ds.ViewLimitMax != 0);
  // ViewB wins when both memory views are set; with neither set, Memory Off is selected.
  omemb_[ds.ViewB == 1 ? 1 : ds.ViewAB == 1 ? 2 : 0]->setChecked(true);

  ShowLimitLines();

  Check7->setChecked(s.CalcOn != 0);
  odet_[3]->setEnabled(s.CalcOn == 1);
  odet_[4]->setEnabled(s.CalcOn == 1);
  // The reset button follows any nonzero CalcOn, while the two options need CalcOn to be exactly
  // 1.
  Command4->setEnabled(s.CalcOn != 0);
}

// Reads the limit-line rows into Data1 and fills the first list; the second list is filled from
// the same rows only when the read succeeds. The return value is whether Data1 is open, not the
// result of this read.
bool detec::ReadLimitLines(QString* error) {
  if (ReadListRows(
          database_, Data1,
          [this](platform::Recordset& rows) { return rows.Open(database_, main_tables::LimitHead); }, DBCombo1,
          main_columns::LimitName, error))
    FillList(DBCombo2, Data1, main_columns::LimitName);
  return Data1.IsOpen();
}

void detec::ShowLimitLines() {
  LimitSelectionRecord& l = LimitSelection;
  const DisplayStateRecord& ds = DisplayState;
  // Re-read the limit lines; lines that cannot be read now are resolved against the rows read
  // before. A stored file shows the names it came with; lines never read (the panel was opened
  // while the file could not be read) show the lines in use rather than nothing. Their distances
  // stay.
  const bool read = ReadLimitLines(nullptr);
  // A stored file, or rows not read, leaves the selected numbers, log flags and distances as they
  // are and shows only the stored names.
  if (TraceStore.FileMode != kFileModeLive || !read) {
    ShowText(DBCombo1, l.MaxLimitName.TrimmedRight());
    ShowText(DBCombo2, l.AverageLimitName.TrimmedRight());
    return;
  }

  // The row is found by number and its name replaces the stored one. The distance counts only
  // while that line is in view; otherwise it is 0.
  if (Data1.FindFirst(main_columns::LimitNumber, QStringLiteral("="), l.MaxLimitNr)) {
    const QString name = Data1.Field(main_columns::LimitName).toString();
    ShowText(DBCombo1, name);
    l.MaxLimitName = name;
    if (const std::optional<int16_t> log = TruthField(Data1, main_columns::Logarithmic)) l.MaxLimitLog = *log;
    if (ds.ViewLimitMax == 1) {
      if (const std::optional<float> distance = FloatField(Data1, main_columns::Distance)) l.MaxLimitDist = *distance;
    } else {
      l.MaxLimitDist = 0;
    }
  } else {
    ShowText(DBCombo1, kNotSet);
    l.MaxLimitName = kNotSet;
    l.MaxLimitDist = 0;
  }

  // The average line is resolved by its own number in the same rows.
  if (Data1.FindFirst(main_columns::LimitNumber, QStringLiteral("="), l.AverageLimitNr)) {
    const QString name = Data1.Field(main_columns::LimitName).toString();
    ShowText(DBCombo2, name);
    if (const std::optional<int16_t> log = TruthField(Data1, main_columns::Logarithmic)) l.AverageLimitLog = *log;
    l.AverageLimitName = name;
    if (ds.ViewLimitAve == 1) {
      if (const std::optional<float> distance = FloatField(Data1, main_columns::Distance)) l.MaxLimitDist = *distance;
    } else if (ds.ViewLimitMax == 0) {
      l.MaxLimitDist = 0;
    }
  } else {
    if (ds.ViewLimitMax == 0) l.AverageLimitDist = 0;
    l.AverageLimitName = kNotSet;
    ShowText(DBCombo2, kNotSet);
  }
}
