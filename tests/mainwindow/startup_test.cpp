// Start-up with a missing, a foreign and a valid setting.def; the database check; exit.
#include <QAction>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <QtEndian>

#include "core/records/records.h"
#include "core/window_registry.h"
#include "display/grafik.h"
#include "main_window_fixture.h"
#include "support/scripted_prompts_fixture.h"

namespace {

const QString kOffline = QStringLiteral("Quarnel - V1.53       Offline");

void ExpectDefaultSettingsBox(platform::ScriptedPrompts& prompts) {
  prompts.ExpectMessageBox(QStringLiteral("Generate new default settings"), QStringLiteral("Load default settings"),
                           platform::MsgBoxResult::Ok, [] {
                             // A tick while the box is open does nothing.
                             EXPECT_EQ(DisplayState.AutoMode, 0);
                             EXPECT_EQ(DisplayState.RedrawRequest, 0);
                           });
}

}  // namespace

using StartUpTest = MainWindowTest;

// A setting.def that is missing, empty, foreign or short gives the defaults and Normal mode.
TEST_F(StartUpTest, UnusableSettingsFileGivesDefaults) {
  const std::vector<std::pair<const char*, std::optional<QByteArray>>> cases = {
      {"missing", std::nullopt},
      {"empty", QByteArray()},
      {"foreign header", QByteArray("def02") + QByteArray(192, '\0')},
      {"short", QByteArray("def01") + QByteArray(20, '\1')},
  };
  for (const auto& [label, bytes] : cases) {
    SCOPED_TRACE(label);
    QFile::remove(Path("setting.def"));
    if (bytes) WriteSettingsBytes(*bytes);
    windowLog.clear();
    ExpectDefaultSettingsBox(prompts);
    MDI& w = Start();
    ExpectPromptsSatisfied(prompts);
    prompts.Clear();

    EXPECT_EQ(w.windowTitle(), kOffline);
    EXPECT_EQ(LinkState.ComPort, 2);
    EXPECT_EQ(LinkState.BaudRate, 19200);
    EXPECT_EQ(DatabaseState.DatabasePath.TrimmedRight(), Path("default.mdb"));
    EXPECT_NE(DatabaseState.MainDb, nullptr);
    EXPECT_EQ(TraceStore.MeasMode, kMeasModeAnalyzer);
    EXPECT_EQ(TraceStore.FileExtension.Padded(), ".mes");
    EXPECT_EQ(SingleMeasurement.TriggerLevel, -30.0f);
    EXPECT_EQ(windowLog, QStringList({"load measur", "repaint measur", "load track", "repaint track",
                                      "load detec", "repaint detec"}));
    grafik* plot = FindGrafik();
    ASSERT_NE(plot, nullptr);
    QMdiSubWindow* frame = ChildFrame(plot);
    ASSERT_NE(frame, nullptr) << "the plot window is a child window";
    EXPECT_EQ(frame->pos(), QPoint(0, 0));
    EXPECT_EQ(plot->size(), QSize(480, 480));  // 7200 twips
    EXPECT_TRUE(w.MenuItem("mnunormal")->isChecked());
    EXPECT_FALSE(w.MenuItem("mnuemc")->isChecked());
    EXPECT_TRUE(w.Command6->isEnabled());
    EXPECT_FALSE(w.Command6->isVisibleTo(&w));
    EXPECT_TRUE(w.Timer1->isActive());
    EXPECT_EQ(w.Timer1->interval(), 1000);
    EXPECT_FALSE(w.Timer2->isActive());
    EXPECT_EQ(TraceStore.GrafikMin, 1000);
    EXPECT_EQ(TraceStore.GrafikMax, -1000);
    // The file is left for the orderly exit to write; a missing one now exists.
    EXPECT_TRUE(QFile::exists(Path("setting.def")));
    mdi.reset();
  }
}

// A valid setting.def in EMC mode: its placement, port and rate; only the plot and the run window.
TEST_F(StartUpTest, ValidSettingsFileInEmcMode) {
  SettingsFileFields fields;
  fields.measMode = kMeasModeStepped;
  WriteSettingsFile(fields);
  MDI& w = Start();

  EXPECT_EQ(LinkState.ComPort, 3);
  EXPECT_EQ(LinkState.BaudRate, 9600);
  EXPECT_EQ(TraceStore.MeasMode, kMeasModeStepped);
  EXPECT_EQ(TraceStore.FileExtension.Padded(), ".emc");
  EXPECT_EQ(windowLog, QStringList({"load emc", "repaint emc"}));
  EXPECT_TRUE(w.MenuItem("mnuemc")->isChecked());
  EXPECT_FALSE(w.MenuItem("mnunormal")->isChecked());
  EXPECT_FALSE(w.Command6->isEnabled());
  QMdiSubWindow* frame = ChildFrame(FindGrafik());
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->pos(), QPoint(1, 2));  // 15 and 30 twips
  EXPECT_EQ(FindGrafik()->size(), QSize(600, 400));
  EXPECT_NE(FindWindow("emc"), nullptr);
  EXPECT_EQ(FindWindow("measur"), nullptr);
}

// The database found in setting.def is checked: a missing file leads to the selection.
TEST_F(StartUpTest, MissingDatabaseLeadsToSelection) {
  SettingsFileFields fields;
  fields.databasePath = Path("gone.mdb");
  WriteSettingsFile(fields);
  ExpectMissingDatabaseKept(prompts, Path("gone.mdb"));
  Start();
  EXPECT_EQ(DatabaseState.MainDb, nullptr);
  EXPECT_NE(FindGrafik(), nullptr) << "start-up completes";
}

// "E&xit" while connected releases the unit before writing setting.def; offline it sends nothing.
TEST_F(StartUpTest, ExitReleasesUnitAndWritesSettings) {
  for (const bool connected : {true, false}) {
    SCOPED_TRACE(connected ? "connected" : "offline");
    QFile::remove(Path("setting.def"));
    Plug();
    MDI& w = StartNormal();
    if (connected) {
      w.ckrm->setChecked(true);
      w.ckrm_MouseUp();
      ASSERT_EQ(LinkState.Online, 1);
    }
    unit->ClearLog();
    // The working mode and a moved plot window are kept.
    TraceStore.MeasMode = kMeasModeAnalyzer;
    ChildFrame(FindGrafik())->move(20, 10);
    bool unloaded = false;
    QObject::connect(&w, &MDI::unloaded, [&] { unloaded = true; });
    w.MenuItem("mnuBeenden")->trigger();

    EXPECT_EQ(Lines(), connected ? std::vector<std::string>{"#kl0"} : std::vector<std::string>{});
    EXPECT_FALSE(unit->PanelLocked());
    EXPECT_TRUE(unloaded);
    EXPECT_EQ(DatabaseState.MainDb, nullptr);
    EXPECT_EQ(LinkState.Comm1, nullptr);
    const QByteArray bytes = SettingsBytes();
    ASSERT_EQ(bytes.size(), 197);
    EXPECT_EQ(bytes.left(5), "def01");
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    EXPECT_EQ(qFromLittleEndian<int16_t>(data + 8), 300);  // GrafikLeft
    EXPECT_EQ(qFromLittleEndian<int16_t>(data + 10), 150);
    EXPECT_EQ(qFromLittleEndian<int16_t>(data + 41), 2);
    EXPECT_EQ(qFromLittleEndian<int32_t>(data + 43), 19200);
    mdi.reset();
    emulator::UninstallInProcess();
    unit.reset();
  }
}

// Closing the main window by its close box unloads everything but neither releases the unit
// nor writes setting.def.
TEST_F(StartUpTest, CloseBoxOnlyUnloads) {
  Plug();
  MDI& w = StartNormal();
  const QByteArray before = SettingsBytes();
  w.ckrm->setChecked(true);
  w.ckrm_MouseUp();
  ASSERT_EQ(LinkState.Online, 1);
  unit->ClearLog();
  windowLog.clear();
  w.close();
  EXPECT_TRUE(Lines().empty());
  EXPECT_TRUE(unit->PanelLocked());
  EXPECT_EQ(SettingsBytes(), before);
  EXPECT_EQ(windowLog, QStringList({"unload measur", "unload track", "unload detec"}));
  EXPECT_EQ(DatabaseState.MainDb, nullptr);
}
