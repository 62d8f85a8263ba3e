#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <unistd.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/records/records.h"
#include "core/window_services.h"
#include "display/time_text.h"
#include "link/trace_reading.h"
#include "mainwindow/autostore/auto_save.h"
#include "mainwindow/autostore/autost.h"
#include "mainwindow/toolbox/setsingle.h"
#include "core/window_registry.h"
#include "panel_fixture.h"
#include "print/pdf_jobs.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/ui/busy_cursor.h"
#include "core/widgets/control_events.h"
#include "support/file_size_limit.h"
#include "support/required_tools.h"

namespace {

const QString kBadFilename = QStringLiteral("Bad Filename");
const QString kAutoSave = QStringLiteral("Auto Save");

// The Sample_dBmW column of a stored measurement file; empty when it cannot be read.
std::vector<float> StoredSamples(const QString& path) {
  platform::Database db;
  if (!db.Open(path, true)) return {};
  platform::Recordset rows;
  if (!rows.Open(db, QStringLiteral("select Sample_dBmW from Measurement"))) return {};
  std::vector<float> levels;
  for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext()) levels.push_back(rows.Field(0).toFloat());
  return levels;
}

std::vector<float> LiveSamples() {
  std::vector<float> levels;
  for (int i = 1; i <= TraceStore.TracePoints; ++i)
    levels.push_back(static_cast<float>(TraceStore.SampleTrace[size_t(i)] / 2.5));
  return levels;
}

}  // namespace

// The Autostore window over the in-process emulator (a noisy unit, so that each read differs),
// a real file series in a temporary folder and the virtual clock. Ticks run as the main
// window's Timer1 does them in Auto mode: read the traces, then the Autostore step.
class AutostoreTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    UseDatabase();
    unit->Config().spectrum.noiseJitterDb = 6;
    WindowServices.SetAutoCheck = [](int ticked) { DisplayState.AutoMode = uint8_t(ticked); };
    AutoStoreState.AutoSaveTemplate = dir.filePath(QStringLiteral("T"));
  }
  void TearDown() override {
    delete FindWindow(QStringLiteral("autost"));
    PanelTest::TearDown();
  }
  autost& Window() { return *qobject_cast<autost*>(OpenWindow(QStringLiteral("autost"))); }
  void SetInterval(autost& w, const QString& text) { Enter(w.Text1, text); }
  // One Timer1 tick a second later; notes the live samples of each file stored.
  void Tick() {
    clock.Advance(1);
    if (DisplayState.AutoMode == 1) {
      ReadSelectedTraces();
      const int32_t before = AutoStoreState.AutoSaveCounter;
      const QString file = AutoSaveFileName();
      AutoStoreTimerStep();
      if (AutoStoreState.AutoSaveCounter != before) {
        stored[file] = LiveSamples();
        storedAt.push_back(int(clock.MonotonicSeconds() - startedAt));
      }
    }
  }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) Tick();
  }
  void StartSeries(autost& w) {
    GoOnline();
    startedAt = clock.MonotonicSeconds();
    w.Command2->click();
  }
  QString File(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

  std::map<QString, std::vector<float>> stored;
  std::vector<int> storedAt;  // seconds after the start
  double startedAt = 0;
};

TEST_F(AutostoreTest, StoresANumberedSeriesAtTheIntervalWithTheLevelsRead) {
  autost& w = Window();
  SetInterval(w, QStringLiteral("5"));
  StartSeries(w);
  EXPECT_EQ(w.Command2->text(), QStringLiteral("Pause"));
  EXPECT_EQ(DisplayState.AutoMode, 1);
  EXPECT_EQ(w.Label4->text(), LongTimeText(clock.Now().addSecs(5)));
  Ticks(21);
  EXPECT_EQ(storedAt, (std::vector<int>{5, 10, 15, 20}));
  ASSERT_EQ(stored.size(), 4u);
  for (const char* name : {"T.mes", "T1.mes", "T2.mes", "T3.mes"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(stored.count(File(name)));
    const std::vector<float> back = StoredSamples(File(name));
    EXPECT_EQ(back.size(), 2001u);
    EXPECT_EQ(back, stored[File(name)]);
  }
  EXPECT_NE(stored[File("T.mes")], stored[File("T1.mes")]);  // each store took its own read
  EXPECT_EQ(w.Label1->text(), File("T3.mes"));
  EXPECT_EQ(w.Label4->text(), LongTimeText(clock.Now().addSecs(4)));
}

TEST_F(AutostoreTest, TheIntervalCountsFromTheEndOfTheStoreOnTheMonotonicClock) {
  autost& w = Window();
  SetInterval(w, QStringLiteral("10"));
  StartSeries(w);
  Ticks(10);
  ASSERT_EQ(storedAt, std::vector<int>{10});
  // The wall clock set back an hour, then forward two: the series goes on as before, and the
  // window shows the wall-clock time of each next store.
  clock.StepWallClock(-3600);
  storedAt.clear();
  Ticks(10);
  EXPECT_EQ(storedAt, std::vector<int>{20});
  EXPECT_EQ(w.Label4->text(), LongTimeText(clock.Now().addSecs(10)));
  clock.StepWallClock(7200);
  Ticks(9);
  EXPECT_EQ(storedAt, std::vector<int>{20});
  Tick();
  EXPECT_EQ(storedAt, (std::vector<int>{20, 30}));
}

TEST_F(AutostoreTest, AutoUntickedPauseAndStop) {
  autost& w = Window();
  SetInterval(w, QStringLiteral("5"));
  StartSeries(w);
  Ticks(5);
  EXPECT_EQ(storedAt.size(), 1u);

  // Auto unticked: no store while it is off; the first tick after it is on again stores.
  DisplayState.AutoMode = 0;
  Ticks(12);
  EXPECT_EQ(storedAt.size(), 1u);
  DisplayState.AutoMode = 1;
  Tick();
  EXPECT_EQ(storedAt.back(), 18);

  // "Pause" keeps the counter: "Start" goes on with the next number.
  w.Command2->click();
  EXPECT_EQ(w.Command2->text(), QStringLiteral("Start"));
  EXPECT_EQ(DisplayState.AutoMode, 0);
  EXPECT_EQ(AutoStoreState.AutoSaveRunning, 0);
  w.Command2->click();
  Ticks(5);
  EXPECT_TRUE(stored.count(File("T2.mes")));

  // "S&top" resets it: the next series starts again at the bare template.
  w.Command4->click();
  EXPECT_EQ(AutoStoreState.AutoSaveCounter, 0);
  EXPECT_EQ(w.Command2->text(), QStringLiteral("Start"));
  const std::vector<float> first = StoredSamples(File("T.mes"));
  w.Command2->click();
  Ticks(5);
  EXPECT_EQ(AutoStoreState.AutoSaveCounter, 1);
  EXPECT_NE(StoredSamples(File("T.mes")), first);  // replaced by the new series
  EXPECT_FALSE(QFile::exists(File("T3.mes")));
}

TEST_F(AutostoreTest, AStoreThatCannotBeWrittenReportsAndTheSeriesGoesOn) {
  autost& w = Window();
  SetInterval(w, QStringLiteral("5"));
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("T1.mes")));  // a folder in the way
  prompts.ExpectMessageBox(kBadFilename, kAutoSave, platform::MsgBoxResult::Ok);
  StartSeries(w);
  Ticks(15);
  EXPECT_TRUE(prompts.AllAnswered());
  EXPECT_EQ(AutoStoreState.AutoSaveCounter, 3);
  EXPECT_EQ(StoredSamples(File("T.mes")), stored[File("T.mes")]);  // the earlier file intact
  EXPECT_EQ(StoredSamples(File("T2.mes")).size(), 2001u);
  EXPECT_EQ(AutoStoreState.AutoSaveRunning, 1);
}

TEST_F(AutostoreTest, PathsThatCannotHoldAStoreFailWithoutWritingElsewhere) {
  struct Case {
    const char* name;
    QString stem;
  };
  const QString longFolder = dir.filePath(QString(120, u'f'));
  ASSERT_TRUE(QDir().mkpath(longFolder));
  const Case cases[] = {
      {"missing folder", dir.filePath(QStringLiteral("missing/T"))},
      {"longer than a measurement path holds", longFolder + u'/' + QString(100, u'n')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AutoStoreState.AutoSaveTemplate = c.stem;
    AutoStoreState.AutoSaveCounter = 0;
    prompts.ExpectMessageBox(kBadFilename, kAutoSave, platform::MsgBoxResult::Ok);
    prompts.ExpectMessageBox(kBadFilename, kAutoSave, platform::MsgBoxResult::Ok);
    AutoSaveStep();
    AutoSaveStep();
    EXPECT_TRUE(prompts.AllAnswered());
    EXPECT_EQ(AutoStoreState.AutoSaveCounter, 2);
    EXPECT_EQ(QDir(longFolder).entryList(QDir::Files), QStringList());
    EXPECT_EQ(AutoStoreState.AutoSaveTemplate, c.stem);  // kept whole
  }
}

TEST_F(AutostoreTest, TemplateFromTheSaveDialog) {
  struct Case {
    const char* name;
    QString chosen;
    QString stem;  // empty: unchanged
  };
  const Case cases[] = {
      {"trailing .mes", dir.filePath(QStringLiteral("run.mes")), dir.filePath(QStringLiteral("run"))},
      {"any letter case", dir.filePath(QStringLiteral("Run.MES")), dir.filePath(QStringLiteral("Run"))},
      {".mes inside the folder stays", dir.filePath(QStringLiteral("a.mes.d/run.mes")),
       dir.filePath(QStringLiteral("a.mes.d/run"))},
      {".mes inside the stem stays", dir.filePath(QStringLiteral("x.mesure.mes")), dir.filePath(QStringLiteral("x.mesure"))},
      {"no .mes at the end", dir.filePath(QStringLiteral("run.txt")), {}},
  };
  autost& w = Window();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString before = AutoStoreState.AutoSaveTemplate;
    prompts.ExpectSaveFileDialog(QStringLiteral("Save Data"), c.chosen);
    w.Command1->click();
    const QString stem = c.stem.isEmpty() ? before : c.stem;
    EXPECT_EQ(AutoStoreState.AutoSaveTemplate, stem);
    EXPECT_EQ(w.Label1->text(), stem + QStringLiteral("XXX.mes"));
  }
  const platform::FileDialogRequest& asked = prompts.shown().back().fileDialog;
  EXPECT_EQ(asked.filter, QStringLiteral("Measurement (*.mes) |*.mes"));
  EXPECT_EQ(asked.flags, 8198);
  // Cancelled: nothing changes.
  const QString before = AutoStoreState.AutoSaveTemplate;
  prompts.ExpectSaveFileDialog(QStringLiteral("Save Data"), std::nullopt);
  w.Command1->click();
  EXPECT_EQ(AutoStoreState.AutoSaveTemplate, before);
  // Reopened, the window shows the template itself.
  UnloadForm(&w);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(Window().Label1->text(), before);
}

// A template is taken only when the last file of its series (the counter at its highest) has a
// path a measurement file may have: a longer one is refused in the dialog, before it asks to
// create or replace the file, with its reason, and the template before stays. The longest
// template taken stores that last file whole.
TEST_F(AutostoreTest, ATemplateWhoseLastStoreIsTooLongIsRefusedInTheDialog) {
  const QString title = QStringLiteral("Save Data");
  const QString lastNumber = QStringLiteral("2147483600");
  // A template whose last store's path has `length` characters.
  const auto stemFor = [&](int length) {
    return dir.filePath(QString(length - int(dir.path().size()) - 1 - int(lastNumber.size()) - 4, u'r'));
  };
  struct Case {
    const char* name;
    int lastStorePath;
    bool taken;
  };
  const Case cases[] = {
      {"the last store just fits", 200, true},
      {"one character over", 201, false},
      {"far over", 400, false},
  };
  autost& w = Window();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString before = AutoStoreState.AutoSaveTemplate;
    const QString label = w.Label1->text();
    const QString stem = stemFor(c.lastStorePath);
    const QString lastStore = stem + lastNumber + QStringLiteral(".mes");
    ASSERT_EQ(lastStore.size(), c.lastStorePath);
    prompts.ExpectSaveFileDialog(title, stem + QStringLiteral(".mes"));
    if (!c.taken) {
      prompts.ExpectMessageBox(QStringLiteral("Filename too long ( %1.mes )\nThe stores would be named up to %2: "
                                              "more than 200 characters.")
                                   .arg(stem, lastStore),
                               title, platform::MsgBoxResult::Ok);
      prompts.ExpectSaveFileDialog(title, std::nullopt);
    }
    w.Command1->click();
    EXPECT_TRUE(prompts.AllAnswered());
    if (!c.taken) {
      EXPECT_EQ(AutoStoreState.AutoSaveTemplate, before);
      EXPECT_EQ(w.Label1->text(), label);
      continue;
    }
    EXPECT_EQ(AutoStoreState.AutoSaveTemplate, stem);
    EXPECT_EQ(w.Label1->text(), stem + QStringLiteral("XXX.mes"));
    AutoStoreState.AutoSaveCounter = kLastAutoSaveNumber;
    AutoSaveStep();  // no "Bad Filename"
    EXPECT_EQ(StoredSamples(lastStore).size(), 2001u);
  }
  EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("r*")}, QDir::Files).size(), 1);
}

TEST_F(AutostoreTest, IntervalEntries) {
  struct Case {
    QString typed;
    int32_t interval;
  };
  const Case cases[] = {{QStringLiteral("2"), 5},      {QStringLiteral("4000"), 3600}, {QStringLiteral("40000"), 3600},
                        {QStringLiteral("90"), 90},    {QStringLiteral("abc"), 90},    {QStringLiteral("12.5"), 12},
                        {QStringLiteral("13.5"), 14},  {QStringLiteral("-7"), 5}};
  autost& w = Window();
  EXPECT_EQ(w.Text1->text(), QStringLiteral(" 60"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    SetInterval(w, c.typed);
    EXPECT_EQ(AutoStoreState.SaveInterval, c.interval);
    EXPECT_EQ(w.Text1->text(), QStringLiteral(" ") + QString::number(c.interval));
  }
}

TEST_F(AutostoreTest, CounterStopsBelowTheLargestNumber) {
  AutoStoreState.AutoSaveCounter = kLastAutoSaveNumber - 1;
  AutoSaveStep();
  EXPECT_EQ(AutoStoreState.AutoSaveCounter, kLastAutoSaveNumber);
  AutoSaveStep();
  EXPECT_EQ(AutoStoreState.AutoSaveCounter, kLastAutoSaveNumber);
  EXPECT_TRUE(QFile::exists(File("T2147483600.mes")));
}

TEST_F(AutostoreTest, ButtonsDoNothingWhileBusyAndClosingEndsTheRun) {
  autost& w = Window();
  SetInterval(w, QStringLiteral("5"));
  platform::SetBusyCursor(true);
  w.Command2->click();
  EXPECT_EQ(AutoStoreState.AutoSaveRunning, 0);
  EXPECT_EQ(w.Command2->text(), QStringLiteral("&Start"));
  platform::SetBusyCursor(false);
  StartSeries(w);
  EXPECT_EQ(AutoStoreState.AutoSaveRunning, 1);
  UnloadForm(&w);
  EXPECT_EQ(AutoStoreState.AutoSaveRunning, 0);
  Ticks(10);
  EXPECT_TRUE(storedAt.empty());
}

TEST_F(AutostoreTest, NoStoreWhileATriggeredMeasurementHoldsTheLink) {
  unit->Config().firmware = 170;
  autost& w = Window();
  SetInterval(w, QStringLiteral("5"));
  StartSeries(w);
  Ticks(4);
  auto* toolbox = qobject_cast<setsingle*>(OpenWindow(QStringLiteral("setsingle")));
  ASSERT_NE(toolbox, nullptr);
  // Timer1 ticks at the wait's event points, the store long due: refused each time.
  int ticks = 0;
  QTimer timer;
  timer.setInterval(0);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    if (toolbox->Label3->text() != QStringLiteral("Wait for trigger")) return;
    clock.Advance(1);
    DisplayState.AutoMode = 1;  // as if ticked: the store step alone is under test
    AutoStoreTimerStep();
    if (++ticks == 10) toolbox->Command3->click();
  });
  timer.start();
  toolbox->Command2->click();
  timer.stop();
  EXPECT_EQ(ticks, 10);
  EXPECT_FALSE(QFile::exists(File("T.mes")));
  // The next tick after the measurement stores.
  DisplayState.AutoMode = 1;
  Tick();
  EXPECT_TRUE(QFile::exists(File("T.mes")));
  delete toolbox;
}

TEST_F(AutostoreTest, PrintAfterStorageFollowsEveryStoreWithOnePage) {
  PdfJobSink jobs;
  autost& w = Window();
  SetInterval(w, QStringLiteral("5"));
  w.Check1->click();
  EXPECT_EQ(AutoStoreState.AutoPrint, 1);
  StartSeries(w);
  std::vector<int> printedAt;
  for (int second = 1; second <= 10; ++second) {
    const auto before = jobs.files.size();
    Tick();
    if (jobs.files.size() == before + 1) printedAt.push_back(second);
  }
  EXPECT_EQ(jobs.files.size(), 2);
  EXPECT_EQ(printedAt, (std::vector<int>{5, 10}));
  EXPECT_EQ(storedAt, printedAt);
}

// With "Print after storage" each store prints the page, whose unit line names the file just
// stored.
TEST_F(AutostoreTest, PrintAfterStorageNamesTheStoredFile) {
  SKIP_UNLESS_TOOLS("pdftotext", "pdfinfo");
  PdfJobSink jobs;
  AutoStoreState.AutoPrint = 1;
  AutoStoreState.AutoSaveRunning = 1;
  AutoSaveStep();
  ASSERT_EQ(jobs.files.size(), 1);
  EXPECT_TRUE(jobs.Text(1).contains(File("T.mes"))) << jobs.Text(1).toStdString();
  AutoStoreState.AutoPrint = 0;
  AutoSaveStep();
  EXPECT_EQ(jobs.files.size(), 1);
}

// A new series over the files of an earlier one, where no store can be written: one "Bad
// Filename" per store, the series goes on, and the earlier files stay as they were.
TEST_F(AutostoreTest, StoresThatFailOverAnEarlierSeriesLeaveItsFilesIntact) {
  autost& w = Window();
  SetInterval(w, QStringLiteral("5"));
  StartSeries(w);
  Ticks(10);
  ASSERT_EQ(AutoStoreState.AutoSaveCounter, 2);
  const auto bytesOf = [](const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  const QByteArray first = bytesOf(File("T.mes"));
  const QByteArray second = bytesOf(File("T1.mes"));
  ASSERT_FALSE(first.isEmpty());
  const QStringList files = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);

  struct Case {
    const char* name;
    std::function<std::shared_ptr<void>()> breakIt;  // undone when the result is dropped
  };
  const QString folder = dir.path();
  const Case cases[] = {
      {"full disk", [] { return std::make_shared<FileSizeLimit>(16 * 1024); }},
      {"read-only folder",
       [folder]() -> std::shared_ptr<void> {
         QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
         std::shared_ptr<void> undo(nullptr, [folder](void*) {
           QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
         });
         if (access(QFile::encodeName(folder).constData(), W_OK) == 0) return nullptr;  // root writes anyway
         return undo;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    w.Command4->click();  // "S&top": the next series starts at the bare template again
    w.Command2->click();
    std::shared_ptr<void> broken = c.breakIt();
    if (!broken) continue;
    prompts.ExpectMessageBox(kBadFilename, kAutoSave, platform::MsgBoxResult::Ok);
    prompts.ExpectMessageBox(kBadFilename, kAutoSave, platform::MsgBoxResult::Ok);
    Ticks(10);
    broken.reset();
    EXPECT_TRUE(prompts.AllAnswered());
    EXPECT_EQ(AutoStoreState.AutoSaveCounter, 2);
    EXPECT_EQ(AutoStoreState.AutoSaveRunning, 1);
    EXPECT_TRUE(bytesOf(File("T.mes")) == first);
    EXPECT_TRUE(bytesOf(File("T1.mes")) == second);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), files);
  }
}
