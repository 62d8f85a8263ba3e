// The sequence of a run: the operator's prompts for every mode, polarisation and ambient pass,
// what each pass writes, Stop at the run's waiting points, and the Starts that are refused.
#include <QComboBox>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>
#include <cmath>

#include "core/records/records.h"
#include "emc/emc_window.h"
#include "emc/run_activity.h"
#include "emc_run_fixture.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "support/scripted_prompts_fixture.h"

namespace {


int CountLines(const std::vector<std::string>& lines, const std::string& line) {
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

}  // namespace

// Every combination runs to its end with the prompts of ExpectRunPrompts, in order, and only
// those; what the passes wrote shows which passes ran.
TEST_F(EmcRunTest, PromptsOfEveryModePolarisationAndAmbientPass) {
  for (int mode : {0, 1})
    for (bool h : {false, true})
      for (bool v : {false, true})
        for (bool a : {false, true}) {
          if (!h && !v) continue;  // refused at Start (below)
          const TestRow& row = Row(RowName(mode, h, v, a));
          SCOPED_TRACE(row.name.toStdString());
          Plug(SiteUnit());
          StartEmcMode();
          Pick(row.name);
          const QString file = row.name + QStringLiteral(".emc");
          ExpectRunPrompts(row, file);
          RunToEnd();
          ExpectPromptsSatisfied(prompts);
          prompts.Clear();
          const std::vector<ResultRow> rows = Rows(file);
          ASSERT_FALSE(rows.empty());
          const ResultRow& first = rows.front();
          EXPECT_EQ(first.hMaxhold.has_value() || first.hAverage.has_value(), mode == 1 && h);
          EXPECT_EQ(first.vMaxhold.has_value(), mode == 1 && v);
          if (mode == 0) {
            // Ambient columns: measured by an ambient pass of that polarisation, else -1000.
            EXPECT_EQ(first.ambientH.value_or(0) > -1000, a && h);
            EXPECT_EQ(first.ambientV.value_or(0) > -1000, a && v);
            EXPECT_GT(*first.memory, -1000);  // a signal pass ran
          } else {
            EXPECT_FALSE(first.ambientH.has_value());
          }
          EXPECT_FALSE(EmcRunActive());
          Unplug();
        }
}

TEST_F(EmcRunTest, TwoPolarisationsWithAmbientPasses) {
  Plug(SiteUnit());
  StartEmcMode();
  const QString name = RowName(0, true, true, true);
  Pick(name);
  ExpectRunPrompts(Row(name));
  RunToEnd();
  const std::vector<ResultRow> rows = Rows();
  ASSERT_EQ(rows.size(), 167u);
  const ResultRow* dut = RowAt(rows, 35.04);
  const ResultRow* ambient = RowAt(rows, 32.04);
  ASSERT_TRUE(dut && ambient);
  // The ambient passes saw the ambient carrier and not the switched-off device.
  EXPECT_NEAR(*ambient->ambientH, -85, 0.5);
  EXPECT_NEAR(*ambient->ambientV, -85, 0.5);
  EXPECT_LT(*dut->ambientH, -95);
  EXPECT_LT(*dut->ambientV, -95);
  // The device: -60 horizontal, -66 vertical; the combined columns keep the greater.
  EXPECT_NEAR(*dut->memory, -60, 0.5);
  EXPECT_EQ(dut->hMaxhold, -60);
  EXPECT_EQ(dut->vMaxhold, -66);
  EXPECT_EQ(dut->maxhold, -60);
  EXPECT_EQ(dut->qpeak, std::max(*dut->hQPeak, *dut->vQPeak));
  EXPECT_EQ(dut->average, std::max(*dut->hAverage, *dut->vAverage));
  EXPECT_EQ(dut->sample, 1);
  // The sweep settings of a 120-kHz test run at 400 kHz; its candidates at 120 kHz.
  const std::vector<std::string> lines = Lines();
  EXPECT_GT(CountLines(lines, "#bw400"), 0);
  EXPECT_GT(CountLines(lines, "#bw120"), 0);
}

TEST_F(EmcRunTest, ScheduleIsPulledBackToTheStartOfTheLimitLine) {
  Plug(SiteUnit());
  StartEmcMode();
  const QString name = QStringLiteral("sweep 25-40 400k");
  Pick(name);
  ExpectRunPrompts(Row(name));
  RunToEnd();
  std::vector<double> f;
  for (const ResultRow& r : Rows()) f.push_back(std::round(r.frequency * 1000) / 1000);
  ASSERT_GE(f.size(), 30u);
  EXPECT_EQ(f[0], 25.0);
  EXPECT_EQ(f[1], 25.2);
  EXPECT_EQ(f[24], 29.8);
  EXPECT_EQ(f[25], 30.0);  // the limit line starts at 30 MHz
  EXPECT_EQ(f[26], 30.2);
  EXPECT_EQ(f.back(), 40.0);  // the stop frequency is a point of the last segment
}

TEST_F(EmcRunTest, StopDuringADwellOrACandidate) {
  struct Case {
    const char* name;
    const char* trigger;  // the command after which Stop is pressed
    int count;            // at its count-th occurrence
  };
  const Case cases[] = {
      {"during the second segment's dwell", "#dm1", 2},
      {"during the candidate measurement", "#ss1", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Plug(SiteUnit());
    StartEmcMode();
    const QString name = RowName(0, true, true, false);
    Pick(name);
    const QString file = QString::fromLatin1(c.trigger).mid(1) + QStringLiteral(".emc");
    prompts.ExpectSaveFileDialog(QStringLiteral("Select Measurement"), Path(file));
    prompts.ExpectMessageBox(QStringLiteral("Set to horizontal / L position"), QStringLiteral("EMC - Sweep + Step"),
                             platform::MsgBoxResult::Ok);
    // Stop is pressed at the first event point after the trigger: what a user's click does.
    QTimer watch;
    bool pressed = false;
    QObject::connect(&watch, &QTimer::timeout, [&] {
      if (!pressed && CountLines(Lines(), c.trigger) >= c.count) {
        pressed = true;
        Window().Command2_MouseUp();
      }
    });
    watch.start(0);
    RunToEnd();
    watch.stop();
    EXPECT_TRUE(pressed);
    const std::vector<ResultRow> rows = Rows(file);
    if (std::string(c.trigger) == "#dm1") {
      ASSERT_EQ(rows.size(), 84u);  // the first segment only, 30.00 to 34.98
      for (const ResultRow& r : rows) EXPECT_EQ(r.sample, -1000);  // never compared
    } else {
      int measured = 0, waiting = 0;
      for (const ResultRow& r : rows) {
        if (r.sample != 1) continue;
        (r.maxhold == -1000 ? waiting : measured) += 1;
      }
      EXPECT_GE(measured, 1);
      EXPECT_GE(waiting, 1);
    }
    // The clean-up ran: range, sweep preset, the unit released; no further prompt.
    EXPECT_NE(FileNumber(QStringLiteral("select grafikmax from settings"), file).value_or(0), 0);
    EXPECT_EQ(LinkState.Online, 0);
    EXPECT_FALSE(unit->PanelLocked());
    EXPECT_FALSE(EmcRunActive());
    ExpectPromptsSatisfied(prompts);
    prompts.Clear();
    Unplug();
  }
}

TEST_F(EmcRunTest, StartIsRefusedBeforeAnythingIsCreatedOrSent) {
  struct Case {
    const char* name;
    QString test;
    QString file;     // answered in the dialog; empty: no dialog
    QString message;  // empty: none
    bool cancel = false;
  };
  Plug(SiteUnit());
  StartEmcMode();
  const Case cases[] = {
      {"no polarisation", RowName(0, false, false, false), QString(),
       QStringLiteral("The test measures no polarisation: enable horizontal or vertical in its settings.")},
      {"the main database as result file", RowName(0, true, false, false), Path("default.mdb"),
       QStringLiteral("The main database cannot be a result file ( ") + Path("default.mdb") + QStringLiteral(" )")},
      {"the dialog cancelled", RowName(0, true, false, false), Path("cancelled.emc"), QString(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pick(c.test);
    unit->ClearLog();
    if (!c.file.isEmpty())
      prompts.ExpectSaveFileDialog(QStringLiteral("Select Measurement"), c.cancel ? std::nullopt : std::optional(c.file));
    if (!c.message.isEmpty()) prompts.ExpectMessageBox(c.message, QStringLiteral("EMC"), platform::MsgBoxResult::Ok);
    RunToEnd();
    ExpectPromptsSatisfied(prompts);
    prompts.Clear();
    EXPECT_TRUE(unit->Received().empty());
    if (c.cancel) EXPECT_FALSE(QFileInfo::exists(c.file));
    EXPECT_EQ(LinkState.Online, 0);
    EXPECT_FALSE(EmcRunActive());
    EXPECT_TRUE(Window().Command1->isEnabled());
  }
  // The main database is still the main database.
  EXPECT_GT(QFileInfo(Path("default.mdb")).size(), 10000);
}

TEST_F(EmcRunTest, ALimitLineOfOnePointRefusesASweepAndStepRun) {
  Plug(SiteUnit());
  StartEmcMode();
  const QString name = RowName(0, true, false, false);
  Pick(name);
  prompts.ExpectSaveFileDialog(QStringLiteral("Select Measurement"), Path("run.emc"));
  prompts.ExpectMessageBox(QStringLiteral("The test's reference limit line needs at least two points."),
                           QStringLiteral("EMC"), platform::MsgBoxResult::Ok);
  // Start reloads the test: make the reload keep the line without points.
  ASSERT_TRUE(DatabaseState.MainDb);
  platform::Recordset rs;
  ASSERT_TRUE(rs.Open(*DatabaseState.MainDb, QStringLiteral("select * from test where name = ?"), {name}));
  ASSERT_TRUE(rs.Edit());
  ASSERT_TRUE(rs.SetField(QStringLiteral("peak"), 3));
  ASSERT_TRUE(rs.Update());
  ASSERT_TRUE(DatabaseState.MainDb->Execute(QStringLiteral("delete from limitdef where limitnr = 3 and frequency > 0.2")));
  RunToEnd();
  EXPECT_FALSE(QFileInfo::exists(Path("run.emc")));
  EXPECT_EQ(LinkState.Online, 0);
}
