/*
 * Exercises the measurement-file load end to end. Files are written through the program's own
 * writers (SaveSweep, SaveResult and others), the global records are reset, and the file is loaded
 * back through ShowMeasurementFile or LoadMeasurementFile. The fixture records every
 * WindowServices callback as a string in calls and the last main caption in caption. It also swaps
 * the grafik window's three drawing areas to recording surfaces, so Picture() can compare whole
 * redraws as text. Before every reload, ResetRecords, UseMainDatabase and the decimal character
 * are set again in that order.
 */
#include <QFile>
#include <QTimer>
#include <map>
#include <memory>
#include <vector>

#include "core/records/records.h"
#include "core/window_services.h"
#include "display/draw_spectrum.h"
#include "display/grafik.h"
#include "emulator/analyzer.h"
#include "emulator/emulator_port.h"
#include "link/serial_transport.h"
#include "platform/db/database.h"
#include "platform/draw/recording_surface.h"
#include "storage/emc_result_file.h"
#include "storage/load_measurement_file.h"
#include "storage/measurement_file.h"
#include "storage/notes_file.h"
#include "mainwindow/autostore/auto_save.h"
#include "storage/storage_fixture.h"
#include "support/result_file_header.h"

namespace {

const QString kLimitLines = QStringLiteral(
    "INSERT INTO LimitDef VALUES (11, 30, -50);"
    "INSERT INTO LimitDef VALUES (11, 100, -45);"
    "INSERT INTO LimitDef VALUES (11, 300, -40);"
    "INSERT INTO LimitDef VALUES (11, 1000, -40);"
    "INSERT INTO LimitDef VALUES (12, 30, -60);"
    "INSERT INTO LimitDef VALUES (12, 230, -55);"
    "INSERT INTO LimitDef VALUES (12, 1000, -50);"
    "INSERT INTO unit VALUES ('dB?V', 50);"
    "INSERT INTO unit VALUES ('dB''V', 7);");

// Start of every refusal message. It is followed by a carriage return and the file path, and,
// where a Settings column is at fault, a second carriage return and that column's reason.
const QString kRefused = QStringLiteral("The file is not a measurement or EMC result file:");

}  // namespace

// Each test starts with a main database holding kLimitLines, callbacks that log into calls and
// caption, and a fresh grafik window drawing onto recording surfaces.
class LoadMeasurementFileTest : public StorageTest {
 protected:
  void SetUp() override {
    StorageTest::SetUp();
    mainDb = MakeMainDatabase("default.mdb", kLimitLines);
    UseMainDatabase(mainDb);
    DisplayState.DecimalChar = '.';
    // Every callback appends a fixed word, so a test can compare both which windows were touched
    // and in what order.
    WindowServices.SetMainCaption = [this](const QString& c) { caption = c; };
    WindowServices.EnableSaveMeasurement = [this](bool on) { calls.push_back(on ? "save on" : "save off"); };
    WindowServices.SetModeChecks = [this](bool emc) { calls.push_back(emc ? "checks emc" : "checks normal"); };
    WindowServices.RefreshMeasur = [this] { calls.push_back("measur"); };
    WindowServices.RefreshTrack = [this] { calls.push_back("track"); };
    WindowServices.RefreshDetec = [this] { calls.push_back("detec"); };
    WindowServices.UnloadPanels = [this] { calls.push_back("unload panels"); };
    WindowServices.UnloadEmc = [this] { calls.push_back("unload emc"); };
    WindowServices.RefreshEmc = [this] { calls.push_back("emc"); };
    WindowServices.CancelTestReload = [this] { calls.push_back("cancel reload"); };
    // Any grafik window left from before is deleted, so Grafik() returns one whose three areas
    // then receive new 1000 x 500 recording surfaces. Form_Resize runs only after all three
    // surfaces are set.
    delete FindGrafik();
    grafik& g = Grafik();
    for (DrawingArea* area : {g.Picture1(), g.Picture2(), g.Picture3()}) {
      auto surface = std::make_unique<platform::RecordingSurface>(QSize(1000, 500));
      surfaces.push_back(surface.get());
      area->SetSurface(std::move(surface));
    }
    g.Form_Resize();
  }
  void TearDown() override {
    // The window is deleted before the base fixture's teardown.
    delete FindGrafik();
    StorageTest::TearDown();
  }

  // What one redraw puts on the plot and its two axis strips.
  QString Picture() {
    // Forget drops what earlier draws recorded, so the dump holds only this redraw.
    for (platform::RecordingSurface* s : surfaces) s->Forget();
    DisplayState.Drawing = 0;
    DrawSpectrum();
    QString all;
    // The "--" separator keeps the three surface dumps apart, so equal strings mean that each
    // surface matched.
    for (platform::RecordingSurface* s : surfaces) all += s->Dump() + QStringLiteral("\n--\n");
    return all;
  }

  // A sweep of 2001 points from 0 to 1000 MHz with two limit lines, saved at `name`.
  QString SaveSweep(const QString& name) {
    // A span of 1000 centred on 500 gives 0 to 1000 MHz, the same range as StartFreq and StopFreq.
    AnalyzerSettings.Span = 1000;
    AnalyzerSettings.CenterFreq = 500;
    AnalyzerSettings.RefLevel = -35;
    AnalyzerSettings.Attenuator = 20;
    AnalyzerSettings.RbwKHz = 120;
    DisplayState.StartFreq = 0;
    DisplayState.StopFreq = 1000;
    DisplayState.ViewSample = 1;
    DisplayState.ViewMaxHold = 1;
    DisplayState.ViewQPeak = 0;
    DisplayState.ViewLimitMax = 1;
    DisplayState.ViewLimitAve = 1;
    LimitSelection.MaxLimitNr = 11;
    LimitSelection.AverageLimitNr = 12;
    LimitSelection.AverageLimitLog = -1;
    LimitSelection.MaxLimitName = "Class B peak";
    CorrectionSetup.CorrectionOn = 1;
    CorrectionSetup.ConfigDist = 3;
    LimitSelection.MaxLimitDist = 10;
    TraceStore.TracePoints = 2001;
    // The traces are indexed from 1 to 2001. Sample values stay in -200..-111 and max-hold values
    // in -150..-91; for example, i = 1 gives -193 and -147. Both ranges lie inside GrafikMin -250
    // and GrafikMax -60.
    for (int i = 1; i <= 2001; ++i) {
      TraceStore.SampleTrace[size_t(i)] = static_cast<int16_t>(-200 + (i * 7) % 90);
      TraceStore.MaxHoldTrace[size_t(i)] = static_cast<int16_t>(-150 + (i * 3) % 60);
    }
    TraceStore.GrafikMin = -250;
    TraceStore.GrafikMax = -60;
    TraceStore.Headline = "Sweep";
    // The blanks test how notes come back: the sweep test expects the loaded notes to begin with
    // "two blanks around " and to pad to 800 characters.
    TraceStore.Notes = "  two blanks around  ";
    TraceStore.MeasFilePath = Path(name);
    EXPECT_TRUE(CreateMeasurementFile());
    EXPECT_TRUE(WriteMeasurementFile());
    return Path(name);
  }

  // A result of five steps from 30 to 230 MHz of a run in `emcMode`, saved at `name` as the EMC
  // run does.
  QString SaveResult(const QString& name, uint8_t emcMode = kEmcModeStepped) {
    TestDefinition.TestName = "Radiated 'B'";
    TestDefinition.PeakOn = 1;
    TestDefinition.QuasiPeakOn = 1;
    TestDefinition.AverageOn = 0;
    TestDefinition.EmcMode = emcMode;
    TestDefinition.AmbientEnabled = 0;
    DisplayState.StartFreq = 30;
    DisplayState.StopFreq = 230;
    DisplayState.ViewLimitMax = 1;
    LimitSelection.MaxLimitNr = 11;
    CorrectionSetup.UnitName = "dBµV";
    TraceStore.MeasFilePath = Path(name);
    EXPECT_TRUE(CreateMeasurementFile());
    EXPECT_TRUE(WriteEmcFileSettingsAsStored());
    for (int step = 0; step < 5; ++step) {
      // Step k gives frequency 30 + 50k, max hold -70 + 3k and QPeak -75 + 2k; for example, k = 2
      // gives 130, -64, -71. Average is always -1000.
      const QString row = QStringLiteral("INSERT INTO Measurement (Frequency, Maxhold_dBmW, QPeak_dBmW, Average_dBmW) "
                                         "VALUES (%1, %2, %3, -1000);")
                              .arg(30 + 50 * step)
                              .arg(-70 + 3 * step)
                              .arg(-75 + 2 * step);
      EXPECT_TRUE(RunSql(Path(name), row));
    }
    // A range narrower than the stored levels. The result test expects the first redraw to widen
    // GrafikMax from -150 to -100.
    TraceStore.GrafikMin = -200;
    TraceStore.GrafikMax = -150;
    EXPECT_TRUE(WriteFileGraphRange());
    return Path(name);
  }

  // Path of the main database, kept so every reload can select it again after ResetRecords.
  QString mainDb;
  QString caption;
  std::vector<std::string> calls;
  // Not owned; each surface belongs to the drawing area it was moved into.
  std::vector<platform::RecordingSurface*> surfaces;
};

TEST_F(LoadMeasurementFileTest, SweepLoadsBackAndRedrawsTheSamePicture) {
  const QString file = SaveSweep("sweep.mes");
  // File mode and measure date are set as a loaded file would have them, so the reference picture
  // matches the redraw after the load.
  TraceStore.FileMode = kFileModeStored;
  TraceStore.MeasureDate = clock.Now();
  const QString saved = Picture();

  // Loaded in EMC mode with other settings in force.
  ResetRecords();
  UseMainDatabase(mainDb);
  DisplayState.DecimalChar = '.';
  TraceStore.MeasMode = kMeasModeSweepAndStep;
  TestDefinition.AmbientEnabled = 1;
  TestDefinition.TestName = "Kept";
  ASSERT_TRUE(ShowMeasurementFile(file));

  // The exact callback sequence for a sweep file: the three analyzer panels refresh, the EMC
  // window unloads, the normal checks are set, and saving is disabled.
  EXPECT_EQ(calls, (std::vector<std::string>{"measur", "track", "detec", "unload emc", "checks normal", "save off"}));
  EXPECT_EQ(caption, "Quarnel - V1.53   File: " + file);
  EXPECT_EQ(DisplayState.RedrawRequest, 1);
  EXPECT_EQ(LinkState.Busy, 0);
  EXPECT_EQ(TraceStore.FileMode, kFileModeStored);
  EXPECT_EQ(TraceStore.MeasMode, kMeasModeAnalyzer);
  EXPECT_EQ(TraceStore.TracePoints, 2001);
  EXPECT_EQ(DisplayState.StartFreq, 0);
  EXPECT_EQ(DisplayState.StopFreq, 1000);
  EXPECT_EQ(AnalyzerSettings.Span, 1000);
  EXPECT_EQ(AnalyzerSettings.RefLevel, -35);
  EXPECT_EQ(AnalyzerSettings.RbwKHz, 120);
  EXPECT_EQ(LimitSelection.MaxLimitName, "Class B peak");
  EXPECT_EQ(LimitSelection.AverageLimitLog, -1);
  EXPECT_EQ(LimitSelection.MaxLimitDist, 10);
  EXPECT_EQ(TraceStore.GrafikMax, -60);
  EXPECT_EQ(TraceStore.MeasureDate, clock.Now());
  EXPECT_TRUE(TraceStore.Notes.Padded().startsWith("two blanks around "));
  EXPECT_EQ(TraceStore.Notes.Padded().size(), 800);
  EXPECT_EQ(TestDefinition.AmbientEnabled, 1);
  EXPECT_EQ(TestDefinition.TestName, "Kept");
  EXPECT_EQ(LimitSelection.MaxLimitNr, 0);  // line numbers are not stored: the file has its points
  // The load must leave neither the file's database nor its record set open.
  EXPECT_FALSE(DatabaseState.MeasFileDb);
  EXPECT_FALSE(DatabaseState.MeasFileRs);

  EXPECT_EQ(Picture(), saved);
}

TEST_F(LoadMeasurementFileTest, ResultFileShowsItsOwnSettingsOverTheTestsWindow) {
  const QString file = SaveResult("run.emc");
  ResetRecords();
  UseMainDatabase(mainDb);
  DisplayState.DecimalChar = '.';
  ASSERT_TRUE(ShowMeasurementFile(file));
  // A result file takes the other path: the panels are unloaded, the EMC window is refreshed, a
  // pending test reload is cancelled, and the EMC checks are set.
  EXPECT_EQ(calls, (std::vector<std::string>{"unload panels", "emc", "cancel reload", "checks emc", "save off"}));
  EXPECT_EQ(TraceStore.MeasMode, kMeasModeStepped);
  EXPECT_EQ(TestDefinition.TestName, "Radiated 'B'");
  EXPECT_EQ(TestDefinition.AmbientEnabled, 0);
  EXPECT_EQ(CorrectionSetup.UnitName, "dBµV");
  // The offset 107 comes from looking up the stored unit name in the main database's unit table.
  EXPECT_EQ(CorrectionSetup.UnitOffset, 107);
  EXPECT_EQ(DisplayState.ViewMaxHold, 1);
  EXPECT_EQ(DisplayState.ViewQPeak, 1);
  EXPECT_EQ(DisplayState.ViewAverage, 0);
  // The loaded result shows span 0 with its centre at the first stored frequency, 30.
  EXPECT_EQ(AnalyzerSettings.Span, 0);
  EXPECT_EQ(AnalyzerSettings.CenterFreq, 30);
  EXPECT_EQ(TraceStore.TracePoints, 5);
  EXPECT_EQ(DisplayState.StartFreq, 30);
  EXPECT_EQ(DisplayState.StopFreq, 230);
  EXPECT_EQ(TraceStore.GrafikMin, -200);
  EXPECT_EQ(TraceStore.GrafikMax, -150);
  const QString first = Picture();
  EXPECT_EQ(TraceStore.GrafikMax, -100);  // the max-hold line at -40 dB widens the range

  // Loaded again while the EMC window loads another test, at once and at its next paint.
  auto loadOtherTest = [] {
    CorrectionSetup.UnitName = "dBmW";
    CorrectionSetup.UnitOffset = 0;
    CorrectionSetup.ConfigName = "Other test";
    DisplayState.StartFreq = 150;
    DisplayState.StopFreq = 180;
    DisplayState.ViewB = 1;
    TraceStore.MeasMode = kMeasModeSweepAndStep;
    TraceStore.GrafikMax = 0;
    LimitSelection.MaxLimitLog = -1;
  };
  ResetRecords();
  UseMainDatabase(mainDb);
  DisplayState.DecimalChar = '.';
  WindowServices.RefreshEmc = [&] {
    loadOtherTest();
    QTimer::singleShot(0, loadOtherTest);
  };
  ASSERT_TRUE(ShowMeasurementFile(file));
  EXPECT_EQ(CorrectionSetup.UnitOffset, 107);
  EXPECT_EQ(TestDefinition.TestName, "Radiated 'B'");
  EXPECT_EQ(TraceStore.MeasMode, kMeasModeStepped);
  EXPECT_EQ(Picture(), first);
}

// The stored unit name must match a unit row whole and in any letter case. '*' and '_' must not
// act as patterns: "dB_V" would match "dB?V" as a LIKE pattern, but it must fall back to dBmW with
// offset 0, as an unknown name does.
TEST_F(LoadMeasurementFileTest, ResultUnitIsFoundByItsWholeNameInAnyCase) {
  const std::pair<const char*, std::pair<const char*, float>> cases[] = {
      {"dB?V", {"dB?V", 50}}, {"DB?v", {"dB?V", 50}}, {"dB'V", {"dB'V", 7}},
      {"dB*", {"dBmW", 0}},   {"dB_V", {"dBmW", 0}},  {"Gone", {"dBmW", 0}}};
  int n = 0;
  for (const auto& [stored, found] : cases) {
    ResetRecords();
    UseMainDatabase(mainDb);
    const QString file = SaveResult(QStringLiteral("unit%1.emc").arg(n++));
    // Apostrophes are doubled so that "dB'V" survives as an SQL literal.
    ASSERT_TRUE(RunSql(file, QStringLiteral("UPDATE Settings SET unit = '%1';").arg(QString::fromUtf8(stored).replace("'", "''"))));
    // A preset offset of 99 reveals any case in which the load leaves the offset unset.
    CorrectionSetup.UnitOffset = 99;
    ASSERT_TRUE(ShowMeasurementFile(file));
    EXPECT_EQ(CorrectionSetup.UnitName, found.first) << stored;
    EXPECT_EQ(CorrectionSetup.UnitOffset, found.second) << stored;
  }
}

// Each of these files must be refused with one message box while the previous path, the caption,
// the file mode, the redraw request and the busy flag stay untouched, and no window callback is
// called.
TEST_F(LoadMeasurementFileTest, FilesThatAreNoMeasurementFilesAreRefusedBeforeAnyChange) {
  QFile text(Path("notes.mes"));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("not a database");
  text.close();
  // A Settings table alone, with no measurement tables.
  ASSERT_TRUE(RunSql(Path("other.mes"), "CREATE TABLE Settings (Vernr SHORT); INSERT INTO Settings VALUES (100);"));
  TraceStore.MeasFilePath = Path("empty.mes");
  ASSERT_TRUE(CreateMeasurementFile());  // tables, but no Settings row
  // The three tables and a Settings row, without the columns that the load and the drawing read.
  ASSERT_TRUE(RunSql(Path("bare.mes"), "CREATE TABLE Measurement (Frequency SINGLE);"
                                       "INSERT INTO Measurement VALUES (100); INSERT INTO Measurement VALUES (200);"
                                       "CREATE TABLE Limitlines (avefreq SINGLE);"
                                       "CREATE TABLE Settings (Vernr SHORT); INSERT INTO Settings VALUES (100);"));
  // Whole files but for one column: the measurement's frequency, the max-hold line's level, the
  // Settings row's mode (in a row of our version and in one of another version), and the ambient
  // switch that a result file is read for.
  const QString noFrequency = SaveSweep("nofrequency.mes");
  // Each of the following files is a complete save with a single column dropped afterwards.
  ASSERT_TRUE(RunSql(noFrequency, "ALTER TABLE Measurement DROP COLUMN Frequency;"));
  const QString noLineLevel = SaveSweep("noline.mes");
  ASSERT_TRUE(RunSql(noLineLevel, "ALTER TABLE Limitlines DROP COLUMN Maxhold_dBmW;"));
  const QString noMode = SaveSweep("nomode.mes");
  ASSERT_TRUE(RunSql(noMode, "ALTER TABLE Settings DROP COLUMN Mode;"));
  const QString otherVersionNoMode = SaveSweep("othernomode.mes");
  ASSERT_TRUE(RunSql(otherVersionNoMode, "UPDATE Settings SET Vernr = 102; ALTER TABLE Settings DROP COLUMN Mode;"));
  const QString noAmbient = SaveResult("noambient.emc");
  ASSERT_TRUE(RunSql(noAmbient, "ALTER TABLE Settings DROP COLUMN Ambient;"));
  ResetRecords();
  UseMainDatabase(mainDb);
  calls.clear();

  const QString previous = Path("previous.mes");
  DisplayState.RedrawRequest = 0;
  // A file removed between the file dialog and the load is called missing, not foreign.
  const QString missing = Path("missing.mes");
  // A Settings column that the load reads and the file lacks is named.
  const QString lacksMode = QStringLiteral("Settings column Mode is missing");
  const std::map<QString, QString> lacks = {
      {noMode, lacksMode}, {otherVersionNoMode, lacksMode}, {noAmbient, "Settings column Ambient is missing"}};
  // A missing file is refused with its own wording. Every other file gets kRefused, a carriage
  // return and the path, followed by the named column where one is listed in lacks.
  for (const QString& file : {Path("notes.mes"), Path("other.mes"), Path("empty.mes"), Path("bare.mes"), noFrequency,
                              noLineLevel, noMode, otherVersionNoMode, noAmbient, missing}) {
    QString refusal = file == missing ? QStringLiteral("The file is missing ( ") + file + QStringLiteral(" )")
                                      : kRefused + QChar(13) + file;
    if (lacks.count(file)) refusal += QChar(13) + lacks.at(file);
    TraceStore.MeasFilePath = previous;
    caption.clear();
    prompts.ExpectMessageBox(refusal, "Select Measurement", platform::MsgBoxResult::Ok);
    EXPECT_FALSE(ShowMeasurementFile(file)) << file.toStdString();
    EXPECT_EQ(TraceStore.MeasFilePath, previous);
    EXPECT_TRUE(caption.isEmpty());
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(TraceStore.FileMode, kFileModeLive);
    EXPECT_EQ(DisplayState.RedrawRequest, 0);
    EXPECT_EQ(LinkState.Busy, 0);

    // Called directly on such a file, the loader refuses it in the same way.
    TraceStore.MeasFilePath = file;
    prompts.ExpectMessageBox(refusal, "Select Measurement", platform::MsgBoxResult::Ok);
    EXPECT_FALSE(LoadMeasurementFile());
    EXPECT_EQ(TraceStore.FileMode, kFileModeLive);
  }
}

// A Settings value that the load reads and its field cannot take (empty, text in a number
// column, no date, a number beyond its field) refuses the file as a missing column does, naming
// the column, before anything is changed: the file on display stays with its title, settings and
// picture.
TEST_F(LoadMeasurementFileTest, SettingsValuesThatCannotBeReadRefuseTheFileBeforeAnyChange) {
  // result selects a copy of the .emc file instead of the .mes file, for columns that are read
  // only from result files.
  struct Case {
    const char* set;
    const char* reason;
    bool result = false;
  };
  // The first case breaks both dat and centerfreq, yet only dat is named, so the column named is
  // the first one at fault in the load's reading order. Other bounds tested: 1e39 exceeds the
  // float range, 40000 and -40000 lie outside a 16-bit field, and 256 and -1 lie outside a byte.
  const Case cases[] = {
      {"dat = 'notadate', centerfreq = 'abc'", "dat cannot be read"},
      {"dat = NULL", "dat is empty"},
      {"dat = 45000", "dat cannot be read"},
      {"centerfreq = 'abc'", "centerfreq cannot be read"},
      {"reflevel = NULL", "reflevel is empty"},
      {"tglevel = 1e39", "tglevel cannot be read"},
      {"bandwith = 40000", "bandwith cannot be read"},
      {"span = -40000", "span cannot be read"},
      {"videofilter = 256", "videofilter cannot be read"},
      {"viewb = -1", "viewb cannot be read"},
      {"lmaxlog = 'yes'", "lmaxlog cannot be read"},
      {"lavedist = 'far'", "lavedist cannot be read"},
      {"grafikmax = '12x'", "grafikmax cannot be read"},
      {"unit = NULL", "unit is empty"},
      {"headline = NULL", "headline is empty"},
      {"note = NULL", "note is empty"},
      {"Mode = NULL", "Mode is empty"},
      {"Vernr = 102, Mode = 'EMC'", "Mode cannot be read"},
      {"configname = NULL", "configname is empty", true},
      {"Ambient = NULL", "Ambient is empty", true},
      {"Ambient = 256", "Ambient cannot be read", true},
  };
  const QString sweep = SaveSweep("sweep.mes");
  const QString result = SaveResult("result.emc");
  std::vector<QString> files;
  for (const Case& c : cases) {
    // The files are named case0, case1 and so on after the number already made, so each case gets
    // its own copy.
    const QString file = Path(QStringLiteral("case%1").arg(files.size())) + (c.result ? ".emc" : ".mes");
    ASSERT_TRUE(QFile::copy(c.result ? result : sweep, file));
    ASSERT_TRUE(RunSql(file, QStringLiteral("UPDATE Settings SET %1;").arg(QString::fromLatin1(c.set))));
    files.push_back(file);
  }
  // On display: a measurement of another day and centre.
  clock.Advance(86400);
  const QString shown = SaveSweep("shown.mes");
  // 145.5 is exact in float, so the equality checks on CenterFreq are reliable.
  ASSERT_TRUE(RunSql(shown, "UPDATE Settings SET centerfreq = 145.5;"));
  ResetRecords();
  UseMainDatabase(mainDb);
  DisplayState.DecimalChar = '.';
  ASSERT_TRUE(ShowMeasurementFile(shown));
  const QString picture = Picture();
  const QString title = Grafik().windowTitle();
  const QString shownCaption = caption;
  const QDateTime date = TraceStore.MeasureDate;
  ASSERT_EQ(date, clock.Now());
  ASSERT_EQ(AnalyzerSettings.CenterFreq, 145.5f);

  // After each refusal, the caption, path, date, settings, notes, picture and window title must
  // all still be those of the shown file.
  for (size_t i = 0; i < files.size(); ++i) {
    const QString& file = files[i];
    SCOPED_TRACE(cases[i].set);
    calls.clear();
    DisplayState.RedrawRequest = 0;
    prompts.ExpectMessageBox(kRefused + QChar(13) + file + QChar(13) + QStringLiteral("Settings column ") +
                                 QString::fromLatin1(cases[i].reason),
                             "Select Measurement", platform::MsgBoxResult::Ok);
    EXPECT_FALSE(ShowMeasurementFile(file));
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(caption, shownCaption);
    EXPECT_EQ(TraceStore.MeasFilePath.TrimmedRight(), shown);
    EXPECT_EQ(DisplayState.RedrawRequest, 0);
    EXPECT_EQ(LinkState.Busy, 0);
    EXPECT_EQ(TraceStore.MeasureDate, date);
    EXPECT_EQ(AnalyzerSettings.CenterFreq, 145.5f);
    EXPECT_EQ(AnalyzerSettings.RefLevel, -35);
    EXPECT_EQ(TraceStore.MeasMode, kMeasModeAnalyzer);
    EXPECT_TRUE(TraceStore.Notes.Padded().startsWith("two blanks around "));
    EXPECT_EQ(Picture(), picture);
    EXPECT_EQ(Grafik().windowTitle(), title);
  }
}

// Every kind of file the program writes holds every value its load reads: each loads, without a
// message.
TEST_F(LoadMeasurementFileTest, EveryFileTheProgramWritesLoads) {
  // Rewrites an already saved file through the notes window with an empty headline and empty
  // notes; WriteNotesToFile returns an empty text on success.
  const auto notes = [this](const QString& file) {
    TraceStore.MeasFilePath = file;
    TraceStore.Headline = "";
    TestDefinition.TestName = "";
    TraceStore.Notes = "";
    EXPECT_EQ(WriteNotesToFile(), QString());
    return file;
  };
  const std::pair<const char*, std::function<QString()>> writers[] = {
      {"a measurement saved at the start-up settings",
       [this] {
         const QString file = Path("start.mes");
         TraceStore.MeasFilePath = file;
         EXPECT_TRUE(SaveMeasurementFile(file));
         return file;
       }},
      {"a measurement with its limit lines and notes", [this] { return SaveSweep("sweep.mes"); }},
      {"a measurement whose distances have no room in whole metres",
       [this] {
         LimitSelection.MaxLimitDist = -3;
         LimitSelection.AverageLimitDist = 300;
         CorrectionSetup.ConfigDist = 1000;
         const QString file = Path("far.mes");
         TraceStore.MeasFilePath = file;
         EXPECT_TRUE(SaveMeasurementFile(file));
         return file;
       }},
      {"an Autostore store",
       [this] {
         // With template "auto" and counter 7, one Autostore step is expected to write auto7.mes.
         AutoStoreState.AutoSaveTemplate = Path("auto");
         AutoStoreState.AutoSaveCounter = 7;
         AutoSaveStep();
         return Path("auto7.mes");
       }},
      {"a sweep-and-step result", [this] { return SaveResult("sweep.emc", kEmcModeSweepAndStep); }},
      {"a stepped result", [this] { return SaveResult("stepped.emc", kEmcModeStepped); }},
      {"a result whose distances have no room in whole metres",
       [this] {
         LimitSelection.AverageLimitDist = 300;
         CorrectionSetup.ConfigDist = -3;
         return SaveResult("far.emc");
       }},
      {"a result whose run ended before its first point",
       [this] {
         TraceStore.MeasFilePath = Path("stopped.emc");
         EXPECT_TRUE(CreateMeasurementFile());
         EXPECT_TRUE(WriteEmcFileSettingsAsStored());
         return Path("stopped.emc");
       }},
      {"a measurement with notes and no headline written through the notes window",
       [&] { return notes(SaveSweep("notes.mes")); }},
      {"a result with notes and no headline written through the notes window",
       [&] { return notes(SaveResult("notes.emc")); }},
  };
  for (const auto& [what, write] : writers) {
    SCOPED_TRACE(what);
    ResetRecords();
    UseMainDatabase(mainDb);
    DisplayState.DecimalChar = '.';
    const QString file = write();
    ResetRecords();
    UseMainDatabase(mainDb);
    DisplayState.DecimalChar = '.';
    // The average distance is preset to 10, so the check below shows that every load overwrites
    // it.
    LimitSelection.AverageLimitDist = 10;
    EXPECT_TRUE(ShowMeasurementFile(file));
    EXPECT_EQ(TraceStore.FileMode, kFileModeStored);
    EXPECT_EQ(TraceStore.MeasFilePath.TrimmedRight(), file);
    // No file keeps the distance held before: each stores the average line's (0), or none where
    // it had no room.
    EXPECT_EQ(LimitSelection.AverageLimitDist, 0);
  }
}

// A measurement file has no ambient switch: one without that column loads.
TEST_F(LoadMeasurementFileTest, MeasurementFileWithoutTheAmbientColumnLoads) {
  const QString file = SaveSweep("older.mes");
  ASSERT_TRUE(RunSql(file, "ALTER TABLE Settings DROP COLUMN Ambient;"));
  ResetRecords();
  UseMainDatabase(mainDb);
  TraceStore.MeasFilePath = file;
  ASSERT_TRUE(LoadMeasurementFile());
  EXPECT_EQ(TraceStore.FileMode, kFileModeStored);
  EXPECT_EQ(TraceStore.TracePoints, 2001);
}

// An empty text is a text: it loads. So does a distance column left empty, as a measurement file
// leaves a distance that has no room in whole metres: the file knows no distance.
TEST_F(LoadMeasurementFileTest, EmptyTextsAndOtherVersionsLoadWhatTheyHold) {
  // The rows are inserted as 100, 30 and 1000 in that order. The load must yield 3 points with
  // start 30 and stop 1000, so the range comes from the lowest and highest frequencies rather than
  // from the first and last rows.
  const QString file = SaveSweep("cells.mes");
  ASSERT_TRUE(RunSql(file, "UPDATE Settings SET unit = '', headline = '', note = '', lmaxdist = NULL, grafikmin = -300;"
                           "DELETE FROM Measurement;"
                           "INSERT INTO Measurement (Frequency) VALUES (100);"
                           "INSERT INTO Measurement (Frequency) VALUES (30);"
                           "INSERT INTO Measurement (Frequency) VALUES (1000);"));
  ResetRecords();
  UseMainDatabase(mainDb);
  CorrectionSetup.UnitName = "kept";
  TraceStore.Headline = "kept";
  TraceStore.Notes = "kept";
  // Preset to 10 so that loading the NULL lmaxdist visibly yields 0.
  LimitSelection.MaxLimitDist = 10;
  TraceStore.MeasFilePath = file;
  ASSERT_TRUE(LoadMeasurementFile());
  EXPECT_EQ(CorrectionSetup.UnitName.TrimmedRight(), "");
  EXPECT_EQ(TraceStore.Headline.TrimmedRight(), "");
  EXPECT_EQ(TraceStore.Notes.TrimmedRight(), "");
  EXPECT_EQ(LimitSelection.MaxLimitDist, 0);
  EXPECT_EQ(AnalyzerSettings.RefLevel, -35);
  EXPECT_EQ(TraceStore.GrafikMin, -300);
  EXPECT_EQ(TraceStore.TracePoints, 3);
  EXPECT_EQ(DisplayState.StartFreq, 30);
  EXPECT_EQ(DisplayState.StopFreq, 1000);

  // Version 102: nothing restored, the windows follow the mode held before, then the file's mode.
  // Only its mode is read: other values need not be readable.
  ASSERT_TRUE(RunSql(file, QStringLiteral("UPDATE Settings SET Vernr = 102, span = 5, dat = 'no date', "
                                          "reflevel = NULL, Mode = %1; DELETE FROM Measurement;")
                               .arg(kMeasModeAnalyzer)));
  calls.clear();
  // The records are set to stepped mode and live before this load, so the first callback follows
  // stepped mode ("unload panels") even though the file's mode is analyzer.
  TraceStore.MeasMode = kMeasModeStepped;
  TraceStore.FileMode = kFileModeLive;
  ASSERT_TRUE(LoadMeasurementFile());
  EXPECT_EQ(AnalyzerSettings.Span, 1000);
  EXPECT_EQ(TraceStore.MeasMode, kMeasModeAnalyzer);
  EXPECT_EQ(TraceStore.FileMode, kFileModeStored);
  EXPECT_EQ(calls.front(), "unload panels");
  // No rows: no points, the range as it was.
  EXPECT_EQ(TraceStore.TracePoints, 0);
  EXPECT_EQ(DisplayState.StopFreq, 1000);
}

// While the first load runs, its RefreshMeasur callback tries to load a second file, both through
// ShowMeasurementFile and by calling the loader directly. Both attempts must fail and leave the
// first file's mode, points and path in place. The path is restored inside the callback after the
// direct attempt.
TEST_F(LoadMeasurementFileTest, NoSecondLoadWhileOneRuns) {
  const QString first = SaveSweep("first.mes");
  const QString second = SaveResult("second.emc");
  ResetRecords();
  UseMainDatabase(mainDb);
  bool nestedLoaded = true;
  WindowServices.RefreshMeasur = [&] {
    nestedLoaded = ShowMeasurementFile(second);
    if (!nestedLoaded) {
      TraceStore.MeasFilePath = second;
      nestedLoaded = LoadMeasurementFile();
      TraceStore.MeasFilePath = first;
    }
  };
  ASSERT_TRUE(ShowMeasurementFile(first));
  EXPECT_FALSE(nestedLoaded);
  EXPECT_EQ(TraceStore.MeasMode, kMeasModeAnalyzer);
  EXPECT_EQ(TraceStore.TracePoints, 2001);
  EXPECT_EQ(TraceStore.MeasFilePath.TrimmedRight(), first);
}

// With an emulated analyzer online, loading a file must send the unit exactly "#kl0" and go
// offline. The offline caption must appear before the file caption. The link must be busy during
// the panel refresh and free again afterwards.
TEST_F(LoadMeasurementFileTest, ConnectedUnitIsReleasedBeforeTheFileIsShown) {
  const QString file = SaveSweep("online.mes");
  emulator::Analyzer unit;
  emulator::InstallInProcess(unit);
  LinkState.BaudRate = unit.UnitBaud();
  OpenComPort();
  LinkState.Online = 1;
  unit.ClearLog();
  std::vector<QString> captions;
  WindowServices.SetMainCaption = [&](const QString& c) { captions.push_back(c); };
  WindowServices.RmCheck = [] { return static_cast<int>(LinkState.Online); };
  bool busyWhileLoading = false;
  WindowServices.RefreshMeasur = [&] { busyWhileLoading = LinkState.Busy == 1; };
  ASSERT_TRUE(ShowMeasurementFile(file));
  EXPECT_EQ(unit.ReceivedLines(), (std::vector<std::string>{"#kl0"}));
  EXPECT_EQ(LinkState.Online, 0);
  ASSERT_EQ(captions.size(), 2u);
  EXPECT_EQ(captions[0], "Quarnel - V1.53       Offline");
  EXPECT_TRUE(captions[1].startsWith("Quarnel - V1.53   File: " + file));
  EXPECT_TRUE(busyWhileLoading);
  EXPECT_EQ(LinkState.Busy, 0);
  ResetRecords();  // the port goes before the unit
  emulator::UninstallInProcess();
}
