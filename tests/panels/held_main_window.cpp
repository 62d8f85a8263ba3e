/*
 * Provides the main-window test fixture. SetUp points the program folder at the test directory,
 * loads a main database with extra loss/gain components and configurations, and gives the
 * simulated unit one carrier. Start and StartOnline create the MDI window and run its start-up;
 * StartAgain tears it down and rebuilds the database so the next start meets a fresh folder. Hold
 * and Release let another holder take the database file. WriteSettings lays out setting.def byte
 * by byte, and the row readers compare what the panels show with the database; helpers that use
 * mdi need Start or StartOnline first.
 */
#include "held_main_window.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QPrinter>
#include <QPushButton>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>

#include "core/records/records.h"
#include "core/window_registry.h"
#include "link/unit_connection.h"
#include "mainwindow/autostore/autost.h"
#include "mainwindow/panels/detec.h"
#include "mainwindow/panels/measur.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/program_folder.h"
#include "print/printer.h"
#include "print/setprn.h"
#include "support/scripted_prompts_fixture.h"

namespace {
// Adds components 3 and 4, each with the same level at 30 and 1000 MHz (6 and -20), and three
// configurations that each name one device in devicea and none in the other four.
const QString kCableOnly = QStringLiteral(
    "INSERT INTO losHead (losnr, losname, lostyp, Distance) VALUES (3, 'Attenuator', 1, 0), (4, 'Preamplifier', 2, 0);"
    "INSERT INTO losdef (losnr, frequency, level_dbmw) VALUES (3, 30, 6), (3, 1000, 6), (4, 30, -20), (4, 1000, -20);"
    "INSERT INTO config (configname, devicea, deviceb, devicec, deviced, devicee) VALUES"
    "  ('Cable only', 2, 0, 0, 0, 0), ('Atten only', 3, 0, 0, 0, 0), ('Preamp only', 4, 0, 0, 0, 0);");
}  // namespace

void HeldMainWindowTest::SetUp() {
  PanelTest::SetUp();
  platform::SetProgramFolder(dir.path());
  UseDatabase(kCableOnly);
  // The carrier is added before any start, so the first read already shows it.
  unit->Config().spectrum.carriers.push_back({kCarrierMHz, kCarrierDbm});
}

void HeldMainWindowTest::TearDown() {
  // The main window is destroyed first, then the hold is let go, then the program folder is
  // cleared, all before the base teardown.
  mdi.reset();
  held.reset();
  platform::SetProgramFolder(QString());
  PanelTest::TearDown();
}

void HeldMainWindowTest::WriteSettings(const int16_t (&measur)[3], const int16_t (&detec)[3],
                                       const int16_t (&track)[3]) {
  WindowPlacementRecord places;
  places.MeasurLeft = measur[0];
  places.MeasurTop = measur[1];
  places.MeasurWindowState = measur[2];
  places.DetecLeft = detec[0];
  places.DetecTop = detec[1];
  places.DetecWindowState = detec[2];
  places.TrackLeft = track[0];
  places.TrackTop = track[1];
  places.TrackWindowState = track[2];
  WriteSettings(places, kMeasModeAnalyzer);
}

void HeldMainWindowTest::WriteSettings(const WindowPlacementRecord& p, uint8_t measMode) {
  // 197 bytes: the five-byte tag at 0, byte 5 left zero, 17 int16 fields at 6 to 39, the mode at
  // 40, an int16 at 41, an int32 at 43 and a 150-byte path at 47 to 196.
  QByteArray bytes(197, '\0');
  auto* data = reinterpret_cast<uchar*>(bytes.data());
  memcpy(data, "def01", 5);
  const int16_t fields[17] = {
      p.GrafikWindowState, p.GrafikLeft,        p.GrafikTop, p.GrafikWidth, p.GrafikHeight,     p.MeasurLeft,
      p.MeasurTop,         p.MeasurWindowState, p.DetecLeft, p.DetecTop,    p.DetecWindowState, p.TrackLeft,
      p.TrackTop,          p.TrackWindowState,  p.EmcLeft,   p.EmcTop,      p.EmcWindowState};
  // Field i goes at offset 6 + 2i, little-endian; for example MeasurLeft, field 5, lands at 16.
  for (int i = 0; i < 17; ++i) qToLittleEndian<int16_t>(fields[i], data + 6 + 2 * i);
  data[40] = measMode;
  qToLittleEndian<int16_t>(2, data + 41);
  qToLittleEndian<int32_t>(19200, data + 43);
  QByteArray path = File("default.mdb").toUtf8();
  // Spaces pad the path to exactly 150 bytes, so the replace fills the tail and the file stays 197
  // bytes.
  path.append(150 - path.size(), ' ');
  bytes.replace(47, 150, path);
  QFile file(File("setting.def"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

void HeldMainWindowTest::Start() {
  mdi = std::make_unique<MDI>();
  mdi->Form_Load();
}

void HeldMainWindowTest::StartOnline() {
  // Without setting.def the start-up asks about default settings, so the answer is scripted before
  // Start.
  prompts.ExpectMessageBox(QStringLiteral("Generate new default settings"), QStringLiteral("Load default settings"),
                           platform::MsgBoxResult::Ok);
  Start();
  ConnectUnit();
  ASSERT_EQ(LinkState.Online, 1);
  ExpectPromptsSatisfied(prompts);
  // Clearing here keeps the start-up prompt from counting against a test's own expectations.
  prompts.Clear();
}

void HeldMainWindowTest::StartAgain() {
  mdi.reset();
  held.reset();
  ResetRecords();
  DisplayState.DecimalChar = '.';
  // The assertion needs setting.def to exist, which the previous start wrote.
  ASSERT_TRUE(QFile::remove(File("setting.def")));
  UseDatabase(kCableOnly);
}

void HeldMainWindowTest::OpenToolbox() {
  ASSERT_TRUE(mdi->Command6->isVisible());
  Click(mdi->Command6);
}

autost& HeldMainWindowTest::OpenAutostore() {
  mdi->MenuItem(QStringLiteral("mnuautostore"))->trigger();
  auto* store = qobject_cast<autost*>(FindWindow(QStringLiteral("autost")));
  // A throw is used because the ASSERT macros only work in functions returning void, and this one
  // returns a reference.
  if (!store) throw std::runtime_error("Data > Autostore showed no Autostore window");
  // Entering 5 sets a store every fifth Timer1 tick.
  Enter(store->Text1, QStringLiteral("5"));
  return *store;
}

measur& HeldMainWindowTest::Measurement() { return *Found<measur>("measur"); }
detec& HeldMainWindowTest::DisplayMode() { return *Found<detec>("detec"); }

void HeldMainWindowTest::Hold() {
  held.emplace(File("default.mdb"));
  ASSERT_TRUE(held->Holding());
}

void HeldMainWindowTest::Release() { held.reset(); }

void HeldMainWindowTest::Timer1Ticks(int n) {
  for (int i = 0; i < n; ++i) {
    // The clock moves one second before each tick, so timed work such as Autostore sees the time
    // pass.
    clock.Advance(1);
    mdi->Timer1_Timer();
    QCoreApplication::processEvents();
  }
}

double HeldMainWindowTest::SamplePeakDbm() const {
  // Element 0 is skipped; the peak is taken over TracePoints values starting at index 1.
  const auto first = TraceStore.SampleTrace.begin() + 1;
  // A stored peak of -100 gives -100 / 2.5 = -40 dBm.
  return *std::max_element(first, first + TraceStore.TracePoints) / 2.5;
}

HeldMainWindowTest::MainDatabaseRows HeldMainWindowTest::ReadMainDatabaseRows() const {
  MainDatabaseRows read;
  platform::Database db;
  EXPECT_TRUE(db.Open(File("default.mdb"), true));
  // Runs the query and hands `take` a field reader for each row; a failed open ends the lambda
  // through the assertion.
  const auto eachRow = [&db](const char* select, const auto& take) {
    platform::Recordset rows;
    ASSERT_TRUE(rows.Open(db, QString::fromLatin1(select)));
    for (bool more = rows.MoveFirst(); more; more = rows.MoveNext())
      take([&rows](const char* field) { return rows.Field(QString::fromLatin1(field)); });
  };
  // The left join keeps configurations whose device A is no antenna with a positive distance;
  // their distance is null and reads as 0.
  eachRow("select c.*, h.distance from config c left join loshead h"
          " on h.losnr = c.devicea and h.lostyp = 0 and h.distance > 0",
          [&read](const auto& field) {
            // operator[] creates the entry, so a repeated name keeps the last row's values.
            MainDatabaseRows::Configuration& c = read.configurations[field("configname").toString()];
            c.devices = {field("devicea").toInt(), field("deviceb").toInt(), field("devicec").toInt(),
                         field("deviced").toInt(), field("devicee").toInt()};
            c.distance = field("distance").toFloat();
          });
  eachRow("select * from unit", [&read](const auto& field) {
    read.unitOffsets[field("unitname").toString()] = field("unitoffset").toFloat();
  });
  eachRow("select * from LimitHead", [&read](const auto& field) {
    read.limitLineNumbers[field("limitname").toString()] = field("limitnr").toInt();
  });
  return read;
}

namespace {
// The row of `map` named by a box, or null (a test failure) when the database holds none of that
// name.
template <typename Map>
const typename Map::mapped_type* RowNamed(const Map& map, const QString& name) {
  const auto found = map.find(name);
  EXPECT_NE(found, map.end()) << "no row named \"" << name.toStdString() << '"';
  return found == map.end() ? nullptr : &found->second;
}
}  // namespace

void HeldMainWindowTest::ExpectPanelsShowWhatIsUsed(const MainDatabaseRows& rows) {
  const CorrectionSetupRecord& c = CorrectionSetup;
  const QString configuration = Measurement().DBCombo2->currentText();
  // The record's name is compared with its trailing spaces trimmed.
  EXPECT_EQ(configuration, c.ConfigName.TrimmedRight());
  // A name absent from the database fails in RowNamed and skips the device and distance checks.
  if (const auto* row = RowNamed(rows.configurations, configuration)) {
    EXPECT_EQ((std::array{c.DeviceA, c.DeviceB, c.DeviceC, c.DeviceD, c.DeviceE}), row->devices);
    EXPECT_EQ(c.ConfigDist, row->distance);
  }

  const QString unitName = Measurement().DBCombo1->currentText();
  EXPECT_EQ(unitName, c.UnitName.TrimmedRight());
  if (const float* offset = RowNamed(rows.unitOffsets, unitName)) {
    EXPECT_EQ(c.UnitOffset, *offset);
  }

  const LimitSelectionRecord& l = LimitSelection;
  const struct {
    QComboBox* box;
    QString name;
    int32_t number;
  } lines[] = {{DisplayMode().DBCombo1, l.MaxLimitName.TrimmedRight(), l.MaxLimitNr},
               {DisplayMode().DBCombo2, l.AverageLimitName.TrimmedRight(), l.AverageLimitNr}};
  for (const auto& line : lines) {
    EXPECT_EQ(line.box->currentText(), line.name);
    // The number is looked up by the box's own text, so a box and record that disagree fail on
    // both checks.
    if (const int32_t* number = RowNamed(rows.limitLineNumbers, line.box->currentText())) {
      EXPECT_EQ(line.number, *number);
    }
  }
}

void PrintFromPrinterSettings(MDI& mdi, const QString& pdf) {
  SharedPrinter().setOutputFormat(QPrinter::PdfFormat);
  SharedPrinter().setOutputFileName(pdf);
  // Opens the printer settings window, whose Command1 prints to the PDF file set above.
  mdi.Command1->click();
  auto* settings = qobject_cast<setprn*>(FindWindow(QStringLiteral("setprn")));
  ASSERT_NE(settings, nullptr);
  settings->Command1->click();
  // Emptying the file name afterwards stops later prints from writing to the same PDF.
  SharedPrinter().setOutputFileName(QString());
}
