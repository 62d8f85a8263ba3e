/*
 * Runs the Test-Settings window, which edits one row of the tests table through its controls.
 * Tests are read into Data1, configurations, limit heads and units into Data2 to Data4, and these
 * fill the five lists; `lists_` decides when they are read, at construction, at an activation or
 * on the first store. Refresh copies the current test row into every control and into the shared
 * EditorState values for reference level, unit offset and attenuator. Each control stores its
 * field through Store, which writes through StoreShownRow and either repaints or shows what the
 * table still holds. Activation and deactivation keep EditorState.CurrentTestName in step with the
 * shown test.
 */
#include "testdefs/test_settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "core/blanks.h"
#include "core/main_database_tables.h"
#include "core/numbers.h"
#include "core/records/records.h"
#include "core/widgets/editor_writes.h"
#include "core/widgets/make_widgets.h"
#include "core/widgets/mouse_up.h"
#include "core/widgets/panel_controls.h"
#include "core/widgets/window_activation.h"
#include "testdefs/entry_box_events.h"
#include "testdefs/shown_row.h"
#include "testdefs/test_table.h"

namespace tc = test_columns;

namespace {

// Shown in the configuration and limit lists when the row's value names no row of their tables.
const QString kNotSet = QStringLiteral("Not set");

QGroupBox* Frame(QWidget* parent, const char* name, const QString& caption) {
  auto* frame = new QGroupBox(caption, parent);
  frame->setObjectName(QString::fromLatin1(name));
  return frame;
}

QLineEdit* EntryBox(QWidget* parent, const char* name) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setAlignment(Qt::AlignRight);
  box->setMaximumWidth(80);
  return box;
}

// Option i of each array is created with its array name and index i, so the index a handler
// receives is the value it stores.
template <size_t N>
void MakeOptions(QWidget* frame, QLayout* layout, const char* arrayName, const std::array<const char*, N>& captions,
                 std::array<MouseUpOption*, N>& options) {
  for (size_t i = 0; i < N; ++i) {
    options[i] = new MouseUpOption(QString::fromUtf8(captions[i]), frame, arrayName, int(i));
    layout->addWidget(options[i]);
  }
}

// Turns on the option of that index; an index outside the array leaves the array as it is.
template <size_t N>
void TurnOn(std::array<MouseUpOption*, N>& options, long index) {
  if (index >= 0 && index < long(N)) options[size_t(index)]->setChecked(true);
}

// A list counts as usable only when its rows are open and hold at least one row.
bool HasAny(const platform::Recordset& rows) { return rows.IsOpen() && rows.RecordCount() > 0; }

}  // namespace

// `lists_` reads the lists through ReadLists. The controls must exist before they are connected,
// and `ambientField_` must be set before the first read, which may turn it off again.
test::test(QWidget* parent) : QWidget(parent), lists_(database_, [this](QString* error) { return ReadLists(error); }) {
  setObjectName(QStringLiteral("test"));
  setWindowTitle(QStringLiteral("Test-Settings"));
  setAttribute(Qt::WA_DeleteOnClose);
  BuildControls();
  ConnectControls();

  // The field `ambient` exists from database version 1.1 on; before, its box is not offered.
  ambientField_ = !(float(DatabaseState.DbVersion) < 1.1f);
  Check4->setVisible(ambientField_);
  // Refresh runs after this read and does nothing when no test is current, leaving the controls
  // empty.
  lists_.Read();
  adjustSize();
  Refresh();
}

// `error` must point to a string: it is written without a check when a table cannot be opened. The
// tests are read first, so a failure there leaves the other lists untouched.
bool test::ReadLists(QString* error) {
  if (!ReadTests()) {
    *error = RowsNotReadReason(database_, Data1);
    return false;
  }
  // A tests table read without an `ambient` field hides the box even when the database version
  // offers it.
  if (ambientField_ && !Data1.HasField(tc::Ambient)) {
    ambientField_ = false;
    Check4->hide();
  }
  const auto open = [&](platform::Recordset& rows, const QString& table) {
    if (rows.Open(database_, table)) return true;
    *error = RowsNotReadReason(database_, rows);
    return false;
  };
  // This stops at the first table that does not open, and then none of the four lists below is
  // refilled.
  if (!open(Data2, main_tables::Config) || !open(Data3, main_tables::LimitHead) || !open(Data4, main_tables::Unit))
    return false;
  FillList(DBCombo2, Data2, main_columns::ConfigName);
  FillList(DBCombo3, Data3, main_columns::LimitName);
  // Both limit lists are filled from the same rows, Data3, so a search for either of them moves
  // the one current limit row.
  FillList(DBCombo4, Data3, main_columns::LimitName);
  FillList(DBCombo5, Data4, main_columns::UnitName);
  return true;
}

// The rows go before the window's controls: the window must no longer hear of its deactivation
// or of a box losing the focus then.
test::~test() { qDeleteAll(windowEvents_); }

// Each widget gets the object name given here, and the layout puts the lists on the left, the
// entries and the attenuator on the right, and the option frames and the mode frame below.
void test::BuildControls() {
  DBCombo1 = MakeListCombo(this, "DBCombo1");
  DBCombo1->setMinimumContentsLength(30);

  auto* configuration = Frame(this, "Frame1", QStringLiteral("Configuration"));
  DBCombo2 = MakeListCombo(configuration, "DBCombo2");
  Command3 = MakeButton(configuration, "Command3", QStringLiteral("Clear"));
  auto* configRow = new QHBoxLayout(configuration);
  configRow->addWidget(DBCombo2, 1);
  configRow->addWidget(Command3);

  auto* limit = Frame(this, "Frame2", QStringLiteral("Limit"));
  auto* limitGrid = new QGridLayout(limit);
  oactive[0] = new MouseUpOption(QStringLiteral("Active"), limit, "oactive", 0);
  oactive[1] = new MouseUpOption(QStringLiteral("Active"), limit, "oactive", 1);
  Command2 = MakeButton(limit, "Command2", QStringLiteral("Clear"));
  Command1 = MakeButton(limit, "Command1", QStringLiteral("Clear"));
  DBCombo3 = MakeListCombo(limit, "DBCombo3");
  DBCombo4 = MakeListCombo(limit, "DBCombo4");
  limitGrid->addWidget(MakeLabel(limit, "Label5", QStringLiteral("Peak / Quasipeak")), 0, 0);
  limitGrid->addWidget(oactive[0], 0, 1);
  limitGrid->addWidget(Command2, 0, 2);
  limitGrid->addWidget(DBCombo3, 1, 0, 1, 3);
  limitGrid->addWidget(MakeLabel(limit, "Label6", QStringLiteral("Average")), 2, 0);
  limitGrid->addWidget(oactive[1], 2, 1);
  limitGrid->addWidget(Command1, 2, 2);
  limitGrid->addWidget(DBCombo4, 3, 0, 1, 3);

  auto* left = new QVBoxLayout;
  left->addWidget(DBCombo1);
  left->addWidget(configuration);
  left->addWidget(limit);
  left->addStretch();

  Text1 = EntryBox(this, "Text1");
  Text2 = EntryBox(this, "Text2");
  Text3 = EntryBox(this, "Text3");
  DBCombo5 = MakeListCombo(this, "DBCombo5");
  DBCombo5->setMinimumContentsLength(8);
  auto* entries = new QGridLayout;
  entries->addWidget(MakeLabel(this, "Label1", QStringLiteral("Startfrequency")), 0, 0);
  entries->addWidget(Text1, 0, 1);
  entries->addWidget(MakeLabel(this, "Label3", QStringLiteral("MHz")), 0, 2);
  entries->addWidget(MakeLabel(this, "Label2", QStringLiteral("Stopfrequency")), 1, 0);
  entries->addWidget(Text2, 1, 1);
  entries->addWidget(MakeLabel(this, "Label4", QStringLiteral("MHz")), 1, 2);
  entries->addWidget(MakeLabel(this, "Label8", QStringLiteral("Reflevel")), 2, 0);
  entries->addWidget(Text3, 2, 1);
  entries->addWidget(MakeLabel(this, "Label9", QStringLiteral("Unit")), 3, 0);
  entries->addWidget(DBCombo5, 3, 1, 1, 2);

  auto* attenuator = Frame(this, "Frame5", QStringLiteral("Attenuator"));
  auto* attRow = new QHBoxLayout(attenuator);
  // Attenuator option i stands for i * 10 dB, as att_MouseUp stores it and Refresh reads it back.
  MakeOptions<5>(attenuator, attRow, "att", {"0 dB", "10 dB", "20 dB", "30 dB", "40 dB"}, att);

  auto* right = new QVBoxLayout;
  right->addLayout(entries);
  right->addWidget(attenuator);
  right->addStretch();

  auto* bandwidth = Frame(this, "Frame4", QStringLiteral("Bandwith"));
  auto* rbwColumn = new QVBoxLayout(bandwidth);
  MakeOptions<3>(bandwidth, rbwColumn, "rbw", {"400kHz", "120kHz", "9kHz"}, rbw);
  auto* detector = Frame(this, "Frame3", QStringLiteral("Detector"));
  auto* detectColumn = new QVBoxLayout(detector);
  MakeOptions<2>(detector, detectColumn, "detect", {"Peak", "Quasipeak"}, detect);
  Check1 = new QCheckBox(QStringLiteral("Average"), detector);
  Check1->setObjectName(QStringLiteral("Check1"));
  detectColumn->addWidget(Check1);
  auto* polarisation = Frame(this, "Frame6", QStringLiteral("Polarisation"));
  auto* polarisationColumn = new QVBoxLayout(polarisation);
  Check2 = new QCheckBox(QStringLiteral("Horizontal / L"), polarisation);
  Check2->setObjectName(QStringLiteral("Check2"));
  Check3 = new QCheckBox(QStringLiteral("Vertical / N"), polarisation);
  Check3->setObjectName(QStringLiteral("Check3"));
  polarisationColumn->addWidget(Check2);
  polarisationColumn->addWidget(Check3);
  polarisationColumn->addStretch();
  auto* frames = new QHBoxLayout;
  frames->addWidget(bandwidth);
  frames->addWidget(detector);
  frames->addWidget(polarisation);

  auto* mode = Frame(this, "Frame7", QStringLiteral("Mode"));
  auto* modeGrid = new QGridLayout(mode);
  // The mode options are indexed by the mode constants, so the index stored into the Mode field is
  // the constant itself.
  omode[kEmcModeStepped] = new MouseUpOption(QStringLiteral("Step"), mode, "omode", kEmcModeStepped);
  omode[kEmcModeSweepAndStep] = new MouseUpOption(QStringLiteral("Sweep + Step"), mode, "omode", kEmcModeSweepAndStep);
  Check4 = new QCheckBox(QStringLiteral("Ambient"), mode);
  Check4->setObjectName(QStringLiteral("Check4"));
  Text4 = EntryBox(mode, "Text4");
  Text5 = EntryBox(mode, "Text5");
  auto* timeLabels = new QVBoxLayout;
  timeLabels->setSpacing(0);
  timeLabels->addWidget(MakeLabel(mode, "Label12", QStringLiteral("Meas.time")));
  timeLabels->addWidget(MakeLabel(mode, "Label14", QStringLiteral("(sweep)")));
  modeGrid->addWidget(omode[kEmcModeStepped], 0, 0);
  modeGrid->addWidget(omode[kEmcModeSweepAndStep], 1, 0);
  modeGrid->addWidget(Check4, 2, 0);
  modeGrid->addWidget(MakeLabel(mode, "Label10", QStringLiteral("Lim. distance")), 0, 1);
  modeGrid->addWidget(Text4, 0, 2);
  modeGrid->addWidget(MakeLabel(mode, "Label11", QStringLiteral("dB")), 0, 3);
  modeGrid->addLayout(timeLabels, 1, 1, 2, 1);
  modeGrid->addWidget(Text5, 1, 2);
  modeGrid->addWidget(MakeLabel(mode, "Label13", QStringLiteral("sec")), 1, 3);
  modeGrid->setColumnStretch(0, 1);

  auto* columns = new QHBoxLayout;
  columns->addLayout(left, 3);
  columns->addLayout(right, 2);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns);
  layout->addLayout(frames);
  layout->addWidget(mode);

  // Attenuator, bandwidth, detector and mode are chosen with the mouse only (a mouse release
  // stores the choice): the keyboard cannot turn on an option that would not be stored.
  // Pressing one still leaves an entry box first, so that what was typed there is applied.
  std::vector<MouseUpOption*> mouseOnly(att.begin(), att.end());
  // The "Active" options are left out: they keep the focus and store on any click.
  mouseOnly.insert(mouseOnly.end(), rbw.begin(), rbw.end());
  mouseOnly.insert(mouseOnly.end(), detect.begin(), detect.end());
  mouseOnly.insert(mouseOnly.end(), omode.begin(), omode.end());
  for (MouseUpOption* option : mouseOnly) {
    option->setFocusPolicy(Qt::NoFocus);
    // These options take no focus, so a press alone would not take the focus from a box; clearing
    // it makes the box lose the focus, which applies its text before the release stores the
    // option.
    connect(option, &QAbstractButton::pressed, this, [this] {
      for (QLineEdit* box : {Text1, Text2, Text3, Text4, Text5})
        if (box->hasFocus()) box->clearFocus();
    });
  }
}

void test::ConnectControls() {
  // Lists that could not be read when the window opened are read, as at an activation, when the
  // user first reaches for the name list.
  new ListComboEvents(DBCombo1, [this] { return HasRows(); }, [this] { DBCombo1_Confirm(); }, [this] {
    // Only a read made at this moment moves the window to the test the editor state names; lists
    // read before leave the shown test as it is.
    if (lists_.Activate(windowTitle()) == ListsRead::Now) ShowTest(EditorState.CurrentTestName);
  });
  // Each list opens only when its table holds rows.
  new ListComboEvents(DBCombo2, [this] { return HasAny(Data2); }, [this] { DBCombo2_Confirm(); });
  new ListComboEvents(DBCombo3, [this] { return HasAny(Data3); }, [this] { DBCombo3_Confirm(); });
  new ListComboEvents(DBCombo4, [this] { return HasAny(Data3); }, [this] { DBCombo4_Confirm(); });
  new ListComboEvents(DBCombo5, [this] { return HasAny(Data4); }, [this] { DBCombo5_Confirm(); });
  for (auto* option : att) connect(option, &MouseUpOption::mouseUp, this, &test::att_MouseUp);
  for (auto* option : rbw) connect(option, &MouseUpOption::mouseUp, this, &test::rbw_MouseUp);
  for (auto* option : detect) connect(option, &MouseUpOption::mouseUp, this, &test::detect_MouseUp);
  for (auto* option : omode) connect(option, &MouseUpOption::mouseUp, this, &test::omode_MouseUp);
  // "Active" stores on every click, from the mouse or the keyboard.
  for (auto* option : oactive) connect(option, &QAbstractButton::clicked, this, [this, option] {
      oactive_Click(option->Index());
    });
  // Command1 clears the average limit and Command2 the peak limit, both by storing limit number 0;
  // Command3 clears the configuration.
  new MouseUpAction(Command1, [this] { Command1_MouseUp(); });
  connect(Command2, &QPushButton::clicked, this, &test::Command2_Click);
  new MouseUpAction(Command3, [this] { Command3_MouseUp(); });
  // The check boxes store their field whenever the user changes them.
  connect(Check1, &QCheckBox::clicked, this, [this] { StoreTruth(tc::AverageDetector, Check1); });
  connect(Check2, &QCheckBox::clicked, this, [this] { StoreTruth(tc::Horizontal, Check2); });
  connect(Check3, &QCheckBox::clicked, this, [this] { StoreTruth(tc::Vertical, Check3); });
  connect(Check4, &QCheckBox::clicked, this, [this] { StoreTruth(tc::Ambient, Check4); });
  // All five boxes share `applying_`, and every helper is kept in `windowEvents_` so that the
  // destructor deletes them before the controls. The activation helper is given the shown test's
  // name as a one-item list.
  windowEvents_ = {new EntryBoxEvents(Text1, [this] { Text1_Apply(); }, &applying_),
                   new EntryBoxEvents(Text2, [this] { Text2_Apply(); }, &applying_),
                   new EntryBoxEvents(Text3, [this] { Text3_Apply(); }, &applying_),
                   new EntryBoxEvents(Text4, [this] { Text4_Apply(); }, &applying_),
                   new EntryBoxEvents(Text5, [this] { Text5_Apply(); }, &applying_),
                   new WindowActivation(this, [this] { Form_Activate(); }, [this] { Form_Deactivate(); },
                                        [this] { return QStringList{ShownName()}; })};
}

bool test::HasRows() const { return HasAny(Data1); }

// A current row needs rows and a position of 0 or more, which is what Refresh and the stores
// require.
bool test::HasCurrentRow() const { return HasRows() && Data1.Position() >= 0; }

QString test::ShownName() const { return HasCurrentRow() ? Data1.Field(tc::Name).toString() : QString(); }

bool test::ReadTests() {
  // The tests are reread on the shown name, so the same test stays current after a reread; the
  // name list is refilled only when the table could be read.
  if (!ReopenOnName(database_, TestTableLayout(), Data1, ShownName())) return false;
  FillList(DBCombo1, Data1, tc::Name);
  return true;
}

// Without a current test the controls keep what they showed.
void test::Refresh() {
  if (!HasCurrentRow()) return;
  const TestRow row = TestRowAt(Data1);
  ShowText(DBCombo1, row.name);

  const QString config = TrimBlanks(row.config);
  // An empty or blank configuration name shows "Not set" without a search; a name that matches no
  // row shows it too.
  const bool configFound = !config.isEmpty() && FindRow(Data2, main_columns::ConfigName, config);
  ShowText(DBCombo2, configFound ? Data2.Field(main_columns::ConfigName).toString() : kNotSet);

  EmcMode = uint8_t(row.mode);
  // Every mode other than stepped enables the "Active" options and the two mode boxes; the limit
  // loop below then disables the "Active" options again unless their limit is found and the mode
  // is sweep and step.
  const bool swept = EmcMode != kEmcModeStepped;
  for (QWidget* w : {static_cast<QWidget*>(oactive[0]), static_cast<QWidget*>(oactive[1]),
                     static_cast<QWidget*>(Text4), static_cast<QWidget*>(Text5)})
    w->setEnabled(swept);
  // Entry i pairs a limit list with the limit number it shows and with oactive[i]: the peak limit
  // with the first "Active" option, the average limit with the second.
  const std::array<std::pair<QComboBox*, int32_t>, 2> limits = {{{DBCombo3, row.peak}, {DBCombo4, row.average}}};
  for (size_t i = 0; i < limits.size(); ++i) {
    const auto [box, number] = limits[i];
    // A failed search leaves Data3 where it stood, so "Not set" is shown rather than a stale name.
    const bool found = FindRow(Data3, main_columns::LimitNumber, number);
    ShowText(box, found ? Data3.Field(main_columns::LimitName).toString() : kNotSet);
    oactive[i]->setEnabled(found && EmcMode == kEmcModeSweepAndStep);
  }

  TurnOn(detect, row.peakdet);
  TurnOn(rbw, row.rbw);
  const QString unit = TrimBlanks(row.unit);
  // A unit that is missing or matches no row shows dBmW with an offset of 0.
  if (!unit.isEmpty() && FindRow(Data4, main_columns::UnitName, unit)) {
    ShowText(DBCombo5, Data4.Field(main_columns::UnitName).toString());
    const QVariant offset = Data4.Field(main_columns::UnitOffset);
    // An offset field that is missing counts as 0.
    EditorState.TestUnitOffset = offset.isValid() ? offset.toFloat() : 0.0f;
  } else {
    ShowText(DBCombo5, QStringLiteral("dBmW"));
    EditorState.TestUnitOffset = 0;
  }

  EditorState.TestRefLevel = row.ref;
  EditorState.TestAttenuator = row.atten;
  // The attenuator option is the whole number of tens: 20 dB turns on option 2, and 25 dB gives
  // 2.5, which is truncated to 2. A value such as 50 dB gives index 5, which lies outside the
  // array and changes no option; a value that is not finite is skipped.
  if (std::isfinite(row.atten)) TurnOn(att, long(std::trunc(row.atten / 10)));
  // The box shows the level with unit offset and attenuator added: a reference of -50 dBmW, offset
  // 0 and 20 dB attenuation shows -30.0. Text3_Apply subtracts them again.
  const float shownRef = EditorState.TestRefLevel + EditorState.TestUnitOffset + EditorState.TestAttenuator;
  Text3->setText(FormatNumber(shownRef, "###0.0"));
  Text2->setText(FormatNumber(row.stopfreq, "###0.00"));
  Text1->setText(FormatNumber(row.startfreq, "###0.00"));

  HorizontalEnabled = row.horizontal;
  VerticalEnabled = row.vertical;
  LevelDist = row.leveldist;
  MeasTime = row.meastime;
  LimitReference = uint8_t(row.limitbezug);
  Text4->setText(FormatNumber(LevelDist, "###0.0"));
  Text5->setText(FormatNumber(MeasTime, "####"));
  TurnOn(omode, EmcMode);
  // LimitReference picks which "Active" option is on, 0 for peak and 1 for average.
  TurnOn(oactive, LimitReference);

  Check1->setChecked(row.avdet);
  Check2->setChecked(row.horizontal);
  Check3->setChecked(row.vertical);
  // A row with no ambient value shows the box unchecked.
  if (ambientField_) Check4->setChecked(row.ambient.value_or(false));
}

void test::ShowTest(const QString& name) {
  const QString wanted = TrimBlanks(name);
  // An empty name, a table without rows or a name that matches no row all keep the current test.
  if (!wanted.isEmpty() && HasRows()) FindRow(Data1, tc::Name, wanted);
  Refresh();
}

void test::Form_Activate() {
  // Not means nothing could be read, so the window stays as it is. Before means the lists were
  // read earlier, and the tests are reread only when the editor state names a test. Now means the
  // lists were just read.
  const ListsRead lists = lists_.Activate(windowTitle());
  if (lists == ListsRead::Not) return;
  if (lists == ListsRead::Before) {
    if (EditorState.CurrentTestName.isEmpty()) return;
    // Tests other windows added or deleted since.
    ReadTests();
  }
  ShowTest(EditorState.CurrentTestName);
}

void test::Form_Deactivate() {
  // Recorded so that the next activation of this window, or another window, stands on the same
  // test.
  if (HasCurrentRow()) EditorState.CurrentTestName = ShownName();
}

bool test::Store(const QList<QPair<QString, QVariant>>& values) {
  // Lists not read yet are read first; the value given to a window that showed no test is not
  // stored into the test it shows now.
  if (lists_.Read() == ListsRead::Now) {
    Refresh();
    return false;
  }
  // True only when the row was stored; ShowStored is passed along as the way to show the stored
  // row instead.
  return StoreOrShowStored(
      windowTitle(), [&](QString* error) { return StoreShownRow(database_, TestTableLayout(), Data1, values, error); },
      [this] { ShowStored(); });
}

void test::ShowStored() {
  // With the tests read, the stored row is shown again, undoing what the control shows.
  if (Data1.IsOpen()) {
    Refresh();
    return;
  }
  // No test could be read: nothing is stored, and the window shows nothing.
  for (QLineEdit* box : {Text1, Text2, Text3, Text4, Text5}) box->clear();
  for (QCheckBox* box : {Check1, Check2, Check3, Check4}) box->setChecked(false);
  TurnOffAll(att);
  TurnOffAll(rbw);
  TurnOffAll(detect);
  TurnOffAll(omode);
  TurnOffAll(oactive);
}

void test::StoreAndRefresh(const QString& field, const QVariant& value) {
  if (Store({{field, value}})) Refresh();
}

// A checked box is stored as -1 and an unchecked one as 0; a reader treats any number other than 0
// as checked.
void test::StoreTruth(const QString& field, QCheckBox* box) { Store({{field, box->isChecked() ? -1 : 0}}); }

void test::DBCombo1_Confirm() {
  // A name that matches no test keeps the current row, and Refresh then puts its name back into
  // the list.
  FindRow(Data1, tc::Name, TrimBlanks(DBCombo1->currentText()));
  Refresh();
}

// A name picked in a list is stored when a row of that name exists; the window then repaints.
void test::StoreListChoice(platform::Recordset& list, const QString& nameField, const QString& shown,
                           const QString& field, const std::function<QVariant()>& value) {
  // A name that matches no row stores nothing and repaints, which restores the stored choice; a
  // refused store returns here without a repaint.
  if (FindRow(list, nameField, shown) && !Store({{field, value()}})) return;
  Refresh();
}

void test::DBCombo2_Confirm() {
  // The configuration is stored by its trimmed name.
  StoreListChoice(Data2, main_columns::ConfigName, DBCombo2->currentText(), tc::Config,
                  [this] { return TrimBlanks(Data2.Field(main_columns::ConfigName).toString()); });
}

void test::DBCombo3_Confirm() {
  // Limits are stored by their number, not by their name.
  StoreListChoice(Data3, main_columns::LimitName, DBCombo3->currentText(), tc::Peak,
                  [this] { return Data3.Field(main_columns::LimitNumber); });
}

void test::DBCombo4_Confirm() {
  StoreListChoice(Data3, main_columns::LimitName, DBCombo4->currentText(), tc::Average,
                  [this] { return Data3.Field(main_columns::LimitNumber); });
}

void test::DBCombo5_Confirm() {
  // The unit is stored by name; Refresh then reads its offset again for the reference level.
  StoreListChoice(Data4, main_columns::UnitName, DBCombo5->currentText(), tc::Unit,
                  [this] { return Data4.Field(main_columns::UnitName); });
}

void test::att_MouseUp(int index) {
  // Option 3, for example, stores 30 dB; EditorState is set first so that the stored value and the
  // shown level agree.
  EditorState.TestAttenuator = float(index * 10);
  StoreAndRefresh(tc::Attenuator, EditorState.TestAttenuator);
}

// The options below show their choice themselves; one the database refuses shows the stored one.
void test::detect_MouseUp(int index) { Store({{tc::PeakDetector, index}}); }

// The bandwidth option shows the choice itself, so no repaint follows.
void test::rbw_MouseUp(int index) { Store({{tc::Rbw, index}}); }

// A new mode enables and disables other controls, so the window repaints after the store.
void test::omode_MouseUp(int index) { StoreAndRefresh(tc::Mode, index); }

void test::oactive_Click(int index) { Store({{tc::LimitReference, index}}); }

void test::Command1_MouseUp() { StoreAndRefresh(tc::Average, 0); }

void test::Command2_Click() { StoreAndRefresh(tc::Peak, 0); }

// A single blank is stored; Refresh trims it to nothing and shows "Not set".
void test::Command3_MouseUp() { StoreAndRefresh(tc::Config, QStringLiteral(" ")); }
