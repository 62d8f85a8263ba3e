/*
 * Builds the Measurement panel and wires each control to a handler that writes AnalyzerSettings or
 * CorrectionSetup, sends that setting, and restarts the calculation when it is on. Every handler
 * first takes a LinkExchange, and when that is refused it only calls Refresh, so the controls show
 * the records again. Refresh copies the records into the controls and reads the unit,
 * configuration and LosHead tables again without waiting on a held lock. It then resolves the
 * names in use against those rows through ShowConfiguration and ShowUnit. The two list boxes
 * accept a pick only after ReadBeforePick has read their rows; a false result drops the pick.
 */
#include "mainwindow/panels/measur.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <climits>
#include <array>
#include <optional>

#include "core/blanks.h"
#include "core/main_database_tables.h"
#include "core/numbers.h"
#include "core/records/records.h"
#include "core/return_to_live.h"
#include "core/widgets/make_widgets.h"
#include "core/widgets/mouse_up.h"
#include "core/widgets/panel_controls.h"
#include "core/widgets/stored_lists.h"
#include "core/window_services.h"
#include "display/grafik.h"
#include "display/plot_actions.h"
#include "link/analyzer_commands.h"
#include "link/link_exchange.h"
#include "platform/db/lock_wait.h"
#include "storage/main_database.h"

namespace {

// Each value pairs with the caption at the same index. Select matches by value, so order matters
// only between the two arrays: index 10 is Zero Span with value 0, and index 11 sends 30.
constexpr std::array<int16_t, 12> kSpans = {1000, 500, 200, 100, 50, 20, 10, 5, 2, 1, 0, 30};
constexpr std::array<const char*, 12> kSpanCaptions = {"1000 MHz", "500 MHz", "200 MHz", "100 MHz",
                                                       "50 MHz",   "20 MHz",  "10 MHz",  "5 MHz",
                                                       "2 MHz",    "1 MHz",   "Zero Span", "30 MHz"};
// Kilohertz values for RbwKHz, paired by index with kRbwCaptions.
constexpr std::array<int16_t, 3> kRbws = {400, 120, 9};
constexpr std::array<const char*, 3> kRbwCaptions = {"400 kHz", "120 kHz", "9 kHz"};
// Select compares these floats for exact equality. This works for an Attenuator that was stored
// from this array, since the values are whole numbers.
constexpr std::array<float, 5> kAttenuators = {0, 10, 20, 30, 40};
constexpr std::array<const char*, 5> kAttenuatorCaptions = {"0   dB", "10 dB", "20 dB", "30 dB", "40 dB"};

// Clamp ranges for Text1_Enter and Text2_Enter. The reference-level range bounds the stored
// RefLevel, before the attenuator and unit offset are added for display.
constexpr double kLowestCenterFreq = 0;
constexpr double kHighestCenterFreq = 1050;
constexpr double kLowestRefLevel = -99.8;
constexpr double kHighestRefLevel = -27.0;

// Checks every option whose value equals `value`. A value not in the array checks nothing here, so
// whatever option was checked before stays checked.
template <typename T, size_t N>
void Select(MouseUpOption* const (&options)[N], const std::array<T, N>& values, T value) {
  for (size_t i = 0; i < N; ++i)
    if (values[i] == value) options[i]->setChecked(true);
}

// Option i goes to grid row i % rows and column i / rows. With rows 6, the 12 spans fill two
// columns, and index 7 ("10 MHz") lands at row 1, column 1. The default rows = N gives one column.
template <size_t N>
QGroupBox* OptionFrame(QWidget* parent, const char* frameName, const QString& caption, const char* arrayName,
                       const std::array<const char*, N>& captions, MouseUpOption* (&options)[N], size_t rows = N) {
  auto* frame = new QGroupBox(caption, parent);
  frame->setObjectName(QString::fromLatin1(frameName));
  // Long lists run down in columns of `rows` options.
  auto* layout = new QGridLayout(frame);
  for (size_t i = 0; i < N; ++i) {
    // All options of one array share `arrayName` and differ only by their index, which their
    // mouseUp passes to the handler.
    options[i] = new MouseUpOption(QString::fromLatin1(captions[i]), frame, arrayName, int(i));
    layout->addWidget(options[i], int(i % rows), int(i / rows));
  }
  return frame;
}

// An index outside 0..N-1 gives nullptr, so ospan(12) or oatt(-1) returns null rather than reading
// past the array.
template <size_t N>
MouseUpOption* OptionAt(MouseUpOption* const (&options)[N], int index) {
  return index >= 0 && index < int(N) ? options[index] : nullptr;
}

// Called after each setting change. It calls SetCalcOn only when CalcOn is 1.
void RestartCalculation() {
  if (AnalyzerSettings.CalcOn == 1) SetCalcOn();
}

// The plot window's distance label, shown with the antenna distance while the correction is on.
void ShowConfigDistance(float configDist) {
  // With no plot window, or no "Label5" in it, the call does nothing.
  grafik* plot = FindGrafik();
  QLabel* note = plot ? plot->Label("Label5") : nullptr;
  if (!note) return;
  if (CorrectionSetup.CorrectionOn == 1) {
    // A non-negative distance gets one extra space after the colon, the place a minus sign takes
    // for a negative value.
    note->setText(QStringLiteral("Distance from DUT: ") + (configDist >= 0 ? QStringLiteral(" ") : QString()) +
                  CommandNumber(configDist) + QStringLiteral("m"));
    note->setVisible(true);
  } else {
    note->setVisible(false);
  }
}

void HideConfigDistance() {
  if (grafik* plot = FindGrafik())
    if (QLabel* note = plot->Label("Label5")) note->setVisible(false);
}

}  // namespace

measur::measur(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("measur"));
  setWindowTitle(QStringLiteral("Measurement"));
  // Closing the panel deletes it, which runs the destructor that clears MeasurOpen.
  setAttribute(Qt::WA_DeleteOnClose);

  Frame1 = OptionFrame(this, "Frame1", QStringLiteral("Span"), "ospan", kSpanCaptions, ospan_, 6);
  Frame2 = OptionFrame(this, "Frame2", QStringLiteral("Bandwidth"), "obw", kRbwCaptions, obw_);
  Frame3 = OptionFrame(this, "Frame3", QStringLiteral("Attenuator"), "oatt", kAttenuatorCaptions, oatt_);
  for (MouseUpOption* o : ospan_) connect(o, &MouseUpOption::mouseUp, this, &measur::ospan_MouseUp);
  for (MouseUpOption* o : obw_) connect(o, &MouseUpOption::mouseUp, this, &measur::obw_MouseUp);
  for (MouseUpOption* o : oatt_) connect(o, &MouseUpOption::mouseUp, this, &measur::oatt_MouseUp);

  CVideo = new QCheckBox(QStringLiteral("Video Filter"), this);
  CVideo->setObjectName(QStringLiteral("CVideo"));
  db = new QCheckBox(QStringLiteral("5dB/DIV."), this);
  db->setObjectName(QStringLiteral("db"));
  Check1 = new MouseUpCheck(QStringLiteral("Correction On"), this, "Check1");
  // Both boxes act on every change of their state, also one made by Refresh.
  connect(CVideo, &QCheckBox::toggled, this, &measur::CVideo_Click);
  connect(db, &QCheckBox::toggled, this, &measur::db_Click);
  connect(Check1, &MouseUpCheck::mouseUp, this, &measur::Check1_MouseUp);

  Label1 = MakeLabel(this, "Label1", QStringLiteral("Centerfreq. in MHz"));
  Text1 = new QLineEdit(this);
  Text1->setObjectName(QStringLiteral("Text1"));
  Label2 = MakeLabel(this, "Label2", QStringLiteral("Ref. level A"));
  Text2 = new QLineEdit(this);
  Text2->setObjectName(QStringLiteral("Text2"));
  new NumericKeyFilter(Text1, [this] { Text1_Enter(); });
  new NumericKeyFilter(Text2, [this] { Text2_Enter(); });

  DBCombo1 = MakeListCombo(this, "DBCombo1");
  DBCombo2 = MakeListCombo(this, "DBCombo2");
  // A list whose rows were never read is not inert: a pick from it is refused with the reason.
  new ListComboEvents(DBCombo1, [this] { return !Data1.IsOpen() || HasRows(Data1); }, [this] { DBCombo1_Confirm(); });
  new ListComboEvents(DBCombo2, [this] { return !Data2.IsOpen() || HasRows(Data2); }, [this] { DBCombo2_Confirm(); });
  Label3 = MakeLabel(this, "Label3", QStringLiteral("Distance in m"));
  Label4 = MakeLabel(this, "Label4", QString());

  auto* options = new QHBoxLayout;
  options->addWidget(Frame1);
  auto* middle = new QVBoxLayout;
  middle->addWidget(Frame2);
  middle->addWidget(CVideo);
  middle->addWidget(db);
  middle->addStretch();
  options->addLayout(middle);
  options->addWidget(Frame3, 0, Qt::AlignTop);
  auto* entries = new QGridLayout;
  entries->addWidget(Label1, 0, 0);
  entries->addWidget(Text1, 0, 1);
  entries->addWidget(Label3, 0, 2);
  entries->addWidget(Label4, 0, 3);
  entries->addWidget(Label2, 1, 0);
  entries->addWidget(Text2, 1, 1);
  entries->addWidget(DBCombo1, 1, 2, 1, 2);
  entries->addWidget(Check1, 2, 0);
  entries->addWidget(DBCombo2, 2, 1, 1, 3);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(options);
  layout->addWidget(MakeLine(this, "Picture1"));
  layout->addLayout(entries);
  layout->addWidget(MakeLine(this, "Picture2"));

  // Runs last because Refresh writes to every control built above.
  Form_Load();
}

measur::~measur() { DisplayState.MeasurOpen = 0; }

void measur::Form_Load() {
  // A table that cannot be read leaves its source closed: its list stays empty and the paint
  // shows the names in use, leaving the records as they are.
  static_cast<void>(database_.Open(MainDatabasePath(), true));
  // These first reads run without the no-wait scope that Refresh sets, so they use the database's
  // usual lock wait. Their results are ignored because Refresh reads again.
  static_cast<void>(ReadUnits(nullptr));
  static_cast<void>(ReadConfigurations(nullptr));
  const WindowPlacementRecord& p = WindowPlacement;
  PlacePanel(this, p.MeasurLeft, p.MeasurTop, p.MeasurWindowState);
  // MeasurOpen is set before the first paint.
  DisplayState.MeasurOpen = 1;
  Refresh();  // a loaded panel is shown, and so painted
}

MouseUpOption* measur::ospan(int index) const { return OptionAt(ospan_, index); }
MouseUpOption* measur::obw(int index) const { return OptionAt(obw_, index); }
MouseUpOption* measur::oatt(int index) const { return OptionAt(oatt_, index); }

// An open table with zero records counts as having no rows, the same as one never opened.
bool measur::HasRows(const platform::Recordset& rows) const { return rows.IsOpen() && rows.RecordCount() > 0; }

// The exchange is held until the handler returns. The index is checked only after the exchange is
// granted, so an out-of-range index changes nothing. The span is sent before the calculation
// restarts and the traces are cleared.
void measur::ospan_MouseUp(int index) {
  LinkExchange exchange;
  // `return Refresh();` repaints and leaves; a void function may return a void call.
  if (!exchange) return Refresh();
  if (index < 0 || index >= int(kSpans.size())) return;
  AnalyzerSettings.Span = kSpans[size_t(index)];
  SetSpan();
  RestartCalculation();
  ClearTraces();
}

void measur::obw_MouseUp(int index) {
  LinkExchange exchange;
  if (!exchange) return Refresh();
  if (index < 0 || index >= int(kRbws.size())) return;
  AnalyzerSettings.RbwKHz = kRbws[size_t(index)];
  SetRbw();
  RestartCalculation();
}

void measur::oatt_MouseUp(int index) {
  LinkExchange exchange;
  if (!exchange) return Refresh();
  if (index < 0 || index >= int(kAttenuators.size())) return;
  // The attenuator is stored before the repaint so Text2 includes it. With RefLevel -40, offset 0
  // and attenuator 10, Text2 shows -30. The setting is sent only after that repaint.
  AnalyzerSettings.Attenuator = kAttenuators[size_t(index)];
  Refresh();  // the reference level shown includes the attenuator
  SetAttenuator();
  RestartCalculation();
}

void measur::CVideo_Click() {
  LinkExchange exchange;
  if (!exchange) return Refresh();
  AnalyzerSettings.VideoFilter = Ticked(CVideo);
  SetVideoFilter();
  RestartCalculation();
}

void measur::db_Click() {
  LinkExchange exchange;
  if (!exchange) return Refresh();
  // Checked means 5 dB per division; unchecked means 10.
  AnalyzerSettings.DbPerDiv = db->isChecked() ? 5 : 10;
  SetDbPerDiv();
  RestartCalculation();
}

void measur::Check1_MouseUp() {
  LinkExchange exchange;
  if (!exchange) return Refresh();
  // Refresh then shows or hides the distance labels for the new switch state, and RedrawRequest is
  // raised after that.
  CorrectionSetup.CorrectionOn = Ticked(Check1);
  Refresh();
  DisplayState.RedrawRequest = 1;
}

void measur::Text1_Enter() {
  LinkExchange exchange;
  if (!exchange) return Refresh();
  float& center = AnalyzerSettings.CenterFreq;
  // A text that is no number keeps the frequency, which is still clamped, sent and shown.
  const double entered = ParseLocaleNumber(Text1->text()).value_or(center);
  // For example, 1200 becomes 1050 and is shown as "1050.00", while -5 becomes 0.
  center = static_cast<float>(std::clamp(entered, kLowestCenterFreq, kHighestCenterFreq));
  Text1->setText(FormatNumber(center, "###0.00"));
  SetCenterFreq();
  RestartCalculation();
  ClearTraces();
}

void measur::Text2_Enter() {
  LinkExchange exchange;
  if (!exchange) return Refresh();
  AnalyzerSettingsRecord& s = AnalyzerSettings;
  const float offset = CorrectionSetup.UnitOffset;
  // The entry is in the display unit with the attenuator included, so both the attenuator and the
  // unit offset are subtracted to get RefLevel. Entering -50 with attenuator 20 and offset 0
  // stores -70. Entering -120 with attenuator 0 is clamped to -99.8.
  double level = s.RefLevel;
  if (const std::optional<double> entered = ParseLocaleNumber(Text2->text()))
    level = *entered - static_cast<double>(s.Attenuator) - static_cast<double>(offset);
  // A non-finite result keeps the stored level rather than passing NaN to the clamp.
  if (!std::isfinite(level)) level = s.RefLevel;
  s.RefLevel = static_cast<float>(std::clamp(level, kLowestRefLevel, kHighestRefLevel));
  SetRefLevel();
  // The box shows the level as kept after clamping, not the text that was typed. The beep follows
  // every accepted entry, clamped or not.
  Text2->setText(FormatNumber(s.RefLevel + offset + s.Attenuator, "###0.0"));
  QApplication::beep();
  RestartCalculation();
}

void measur::DBCombo1_Confirm() {
  LinkExchange exchange;
  if (!exchange) return Refresh();
  CorrectionSetupRecord& c = CorrectionSetup;
  // The reader fills Data1 and DBCombo1. The name in use and the window title go with it. On false
  // the handler returns without any repaint here.
  if (!ReadBeforePick(database_, {Data1.IsOpen()}, [this](QString* error) { return ReadUnits(error); }, DBCombo1,
                      c.UnitName.TrimmedRight(), windowTitle(), SayWhenLinkIdle))
    return;
  // An open but empty unit table ignores the pick.
  if (!HasRows(Data1)) return;
  // FloatField reads the offset from Data1 where the search left it. A missing offset keeps the
  // old one. A name that is not found changes nothing, but the panel is still redrawn and
  // repainted.
  if (FindStoredName(Data1, main_columns::UnitName, DBCombo1->currentText(), decltype(c.UnitName)::Width)) {
    c.UnitName = TrimBlanks(DBCombo1->currentText());
    if (const std::optional<float> offset = FloatField(Data1, main_columns::UnitOffset)) c.UnitOffset = *offset;
  }
  DisplayState.RedrawRequest = 1;
  Refresh();
  // The track window is refreshed only while TrackOpen is 1.
  RepaintTrack();
}

void measur::DBCombo2_Confirm() {
  LinkExchange exchange;
  if (!exchange) return Refresh();
  CorrectionSetupRecord& c = CorrectionSetup;
  // The repaint takes the configuration's devices and distance from the rows read last.
  if (!ReadBeforePick(database_, {Data2.IsOpen(), Data3.IsOpen()},
                      [this](QString* error) { return ReadConfigurations(error); }, DBCombo2,
                      c.ConfigName.TrimmedRight(), windowTitle(), SayWhenLinkIdle))
    return;
  if (!HasRows(Data2)) return;
  // A name the table holds returns the traces to live. A name it lacks switches the correction off
  // instead. Either way Refresh then resolves the devices and distance.
  if (FindStoredName(Data2, main_columns::ConfigName, DBCombo2->currentText(), decltype(c.ConfigName)::Width)) {
    c.ConfigName = TrimBlanks(DBCombo2->currentText());
    ReturnToLiveTraces();
  } else {
    c.CorrectionOn = 0;
  }
  Refresh();
}

void measur::RepaintTrack() {
  if (DisplayState.TrackOpen == 1) CallService(WindowServices.RefreshTrack);
}

void measur::Refresh() {
  // Every settings read repaints the panel: its lists are read again without waiting for a
  // main database that another program holds (they then stay as they are).
  const platform::LockWaitScope noWait(database_, platform::LockWait::None);
  const AnalyzerSettingsRecord& s = AnalyzerSettings;
  // A record value with no matching option leaves the earlier selection checked.
  Select(ospan_, kSpans, s.Span);
  Select(oatt_, kAttenuators, s.Attenuator);
  Select(obw_, kRbws, s.RbwKHz);
  // Setting these two boxes runs their handlers when their state changes.
  CVideo->setChecked(s.VideoFilter == 1);
  Check1->setChecked(CorrectionSetup.CorrectionOn != 0);
  db->setChecked(AnalyzerSettings.DbPerDiv == 5);
  // ShowConfiguration and ShowUnit may rewrite CorrectionSetup. Text2 is filled after them, so it
  // uses the unit offset just resolved.
  ShowConfiguration();
  ShowUnit();
  Text1->setText(FormatNumber(AnalyzerSettings.CenterFreq, "###0.00"));
  Text2->setText(
      FormatNumber(AnalyzerSettings.RefLevel + CorrectionSetup.UnitOffset + AnalyzerSettings.Attenuator, "###0.0"));
}

// Label4 and the plot label both show the current ConfigDist, so it must be set before the call
// with true. The call with false also hides the plot label.
void measur::ShowDistance(bool shown) {
  Label3->setVisible(shown);
  Label4->setVisible(shown);
  if (!shown) {
    HideConfigDistance();
    return;
  }
  Label4->setText(NumberText(CorrectionSetup.ConfigDist));
  ShowConfigDistance(CorrectionSetup.ConfigDist);
}

// The result of ReadListRows is ignored; success is judged by Data1 being open, so rows read
// earlier still count as present.
bool measur::ReadUnits(QString* error) {
  static_cast<void>(ReadListRows(
      database_, Data1, [this](platform::Recordset& rows) { return rows.Open(database_, main_tables::Unit); },
      DBCombo1, main_columns::UnitName, error));
  return Data1.IsOpen();
}

bool measur::ReadConfigurations(QString* error) {
  static_cast<void>(ReadListRows(
      database_, Data2, [this](platform::Recordset& rows) { return rows.Open(database_, main_tables::Config); },
      DBCombo2, main_columns::ConfigName, error));
  static_cast<void>(ReadRows(
      database_, Data3, [this](platform::Recordset& rows) { return rows.Open(database_, main_tables::LosHead); },
      error));
  // True only when both the configurations and LosHead are open, whether read now or before.
  return Data2.IsOpen() && Data3.IsOpen();
}

void measur::ShowConfiguration() {
  CorrectionSetupRecord& c = CorrectionSetup;
  // Re-read the configurations and the components; a table that cannot be read now is resolved
  // against the rows read before, and one never read leaves the configuration in use as it is.
  static_cast<void>(ReadConfigurations(nullptr));
  // Reached for a stored file, or when the configurations were never read. A distance of 0 or
  // less, for example -1, is stored as 0 and its labels are hidden.
  if (TraceStore.FileMode != kFileModeLive || !Data2.IsOpen()) {
    // A stored file brought its configuration name, distance and correction switch; rows never
    // read (the panel was opened while the file could not be read) show the configuration in use
    // rather than nothing.
    ShowText(DBCombo2, c.ConfigName.TrimmedRight());
    if (c.ConfigDist > 0) {
      ShowDistance(true);
    } else {
      c.ConfigDist = 0;
      ShowDistance(false);
    }
    return;
  }
  const bool found =
      FindStoredName(Data2, main_columns::ConfigName, c.ConfigName.TrimmedRight(), decltype(c.ConfigName)::Width);
  // An unknown configuration name becomes "Not set", with every device and the distance set to
  // zero.
  if (!found) {
    c.ConfigName = "Not set";
    ShowText(DBCombo2, c.ConfigName.TrimmedRight());
    c.DeviceA = c.DeviceB = c.DeviceC = c.DeviceD = c.DeviceE = 0;
    c.ConfigDist = 0;
    ShowDistance(false);
    return;
  }
  ShowText(DBCombo2, c.ConfigName.TrimmedRight());
  int32_t* devices[] = {&c.DeviceA, &c.DeviceB, &c.DeviceC, &c.DeviceD, &c.DeviceE};
  // Devices[0..4] fill DeviceA to DeviceE in order. A field that cannot be read keeps that
  // device's old number.
  for (int i = 0; i < 5; ++i)
    if (const std::optional<int32_t> n = WholeField(Data2, main_columns::Devices[size_t(i)])) *devices[i] = *n;

  // Device A gives the antenna distance when it is an antenna with a distance.
  if (!Data3.IsOpen()) return;
  bool antenna = false;
  // The distance comes from the LosHead row whose LosNumber equals DeviceA. It needs a positive
  // distance and type 0. For example, distance 3 with type 0 shows 3 m, while distance 3 with type
  // 1 sets 0 and hides the labels.
  if (Data3.FindFirst(main_columns::LosNumber, QStringLiteral("="), c.DeviceA)) {
    const std::optional<float> distance = FloatField(Data3, main_columns::Distance);
    const std::optional<int32_t> type = WholeField(Data3, main_columns::LosType);
    if (distance && type && *distance > 0 && *type == 0) {
      c.ConfigDist = *distance;
      antenna = true;
    }
  }
  if (!antenna) c.ConfigDist = 0;
  ShowDistance(antenna);
}

void measur::ShowUnit() {
  CorrectionSetupRecord& c = CorrectionSetup;
  // False means the unit table was never opened, so the unit in use is left as it is.
  if (!ReadUnits(nullptr)) {
    // Never read: the box shows the unit in use rather than nothing.
    ShowText(DBCombo1, c.UnitName.TrimmedRight());
    return;
  }
  if (FindStoredName(Data1, main_columns::UnitName, c.UnitName.TrimmedRight(), decltype(c.UnitName)::Width)) {
    ShowText(DBCombo1, c.UnitName.TrimmedRight());
    // A found unit takes its offset from that row. A missing offset field keeps the old offset.
    if (const std::optional<float> offset = FloatField(Data1, main_columns::UnitOffset)) c.UnitOffset = *offset;
    return;
  }
  // A unit the table does not hold falls back to the unit of the raw levels.
  c.UnitName = "dBmW";
  ShowText(DBCombo1, QStringLiteral("dBmW"));
  // Zero offset for the fallback unit, so levels are shown unshifted.
  c.UnitOffset = 0;
}
