// A run is corrected by the measuring chain its test names and compared with the test's limit
// lines, as read when it starts: whatever happens to the main database while its first prompt is
// open or after it (another program holding it, the chain's points edited or deleted, the test,
// its limit line or its configuration edited), the run stores the rows and the header of the run
// left alone. Before its file is created, Start that cannot read the chain's points or the limit
// lines says why and creates nothing.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <optional>
#include <vector>

#include "core/records/records.h"
#include "emc/emc_window.h"
#include "emc/run_activity.h"
#include "emc_run_fixture.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "support/held_database.h"
#include "support/run_sql.h"
#include "support/scripted_prompts_fixture.h"

namespace {

// Component 201 varies with frequency, 202 adds a flat 2.5 dB; the configuration "two devices"
// holds both.
const char* kChain =
    "INSERT INTO losHead (losnr, losname, lostyp, Distance) VALUES (201, 'table', 1, 0), (202, 'flat', 1, 0);"
    "INSERT INTO losdef (losnr, frequency, level_dbmw) VALUES (201, 20, 20), (201, 31, 8), (201, 36, 16),"
    " (201, 60, 4), (202, 20, 2.5), (202, 60, 2.5);"
    "INSERT INTO config (configname, devicea, deviceb, devicec, deviced, devicee) VALUES"
    " ('two devices', 201, 202, 0, 0, 0);";

bool SameRows(const std::vector<ResultRow>& a, const std::vector<ResultRow>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const ResultRow& x = a[i];
    const ResultRow& y = b[i];
    if (x.frequency != y.frequency || x.sample != y.sample || x.average != y.average || x.maxhold != y.maxhold ||
        x.qpeak != y.qpeak || x.memory != y.memory || x.ambientH != y.ambientH || x.ambientV != y.ambientV ||
        x.hAverage != y.hAverage || x.hMaxhold != y.hMaxhold || x.hQPeak != y.hQPeak ||
        x.vAverage != y.vAverage || x.vMaxhold != y.vMaxhold || x.vQPeak != y.vQPeak)
      return false;
  }
  return true;
}

// The rows of the result file's limit lines, as stored (empty cells as nothing).
std::vector<std::vector<std::optional<double>>> LimitLineRows(const QString& file) {
  std::vector<std::vector<std::optional<double>>> rows;
  platform::Database db;
  if (!db.Open(file, true)) return rows;
  platform::Recordset rs;
  if (!rs.Open(db, QStringLiteral("select avefreq, Average_dBmW, maxfreq, Maxhold_dBmW from limitlines")))
    return rows;
  for (bool more = rs.MoveFirst(); more; more = rs.MoveNext()) {
    rows.push_back({});
    for (const char* column : {"avefreq", "Average_dBmW", "maxfreq", "Maxhold_dBmW"}) {
      const QVariant value = rs.Field(QString::fromLatin1(column));
      rows.back().push_back(value.isNull() ? std::nullopt : std::optional<double>(value.toDouble()));
    }
  }
  return rows;
}

// When the main database is disturbed: while the first prompt is open, or at the run's first
// point of window events after the operator confirmed it (before the first trace is read).
enum class When { InFirstPrompt, AfterFirstPrompt };

}  // namespace

class DisturbedRunTest : public EmcRunTest {
 protected:
  void SetUp() override {
    EmcRunTest::SetUp();
    ASSERT_TRUE(RunSql(Path("default.mdb"), QString::fromLatin1(kChain)));
    AddLimitLine(41, {{30, -95}, {50, -85}});
    for (const TestRow& row : {stepped, sweep}) {
      AddTestRow(row);
      ASSERT_TRUE(RunSql(Path("default.mdb"),
                         QStringLiteral("UPDATE test SET config = 'two devices' WHERE name = '%1'").arg(row.name)));
    }
  }

  // Runs `row` into `file` with a fresh unit; `disturb` runs `when` says.
  std::vector<ResultRow> Run(const TestRow& row, const QString& file, const std::function<void()>& disturb,
                             When when = When::AfterFirstPrompt) {
    Plug(SiteUnit());
    StartEmcMode();
    Pick(row.name);
    prompts.ExpectSaveFileDialog(QStringLiteral("Select Measurement"), Path(file));
    const QString title = row.mode == kEmcModeStepped ? QStringLiteral("EMC - Stepped") : QStringLiteral("EMC - Sweep + Step");
    prompts.ExpectMessageBox(QStringLiteral("Set to horizontal / L position"), title, platform::MsgBoxResult::Ok,
                             [this, disturb, when] {
                               unit->Config().spectrum.vertical = false;
                               if (!disturb) return;
                               if (when == When::InFirstPrompt) disturb();
                               else QTimer::singleShot(0, qApp, disturb);
                             });
    RunToEnd();
    ExpectPromptsSatisfied(prompts);
    prompts.Clear();
    held.reset();
    Unplug();
    return Rows(file);
  }

  const TestRow stepped{.name = QStringLiteral("chain stepped"), .mode = kEmcModeStepped, .start = 30, .stop = 32,
                        .peakLimit = 41};
  const TestRow sweep{.name = QStringLiteral("chain sweep"), .start = 30, .stop = 40, .peakLimit = 41};
  const ShortBusyTimeout quick;
  std::optional<HeldDatabase> held;
};

TEST_F(DisturbedRunTest, ARunDisturbedFromItsFirstPromptOnStoresTheRowsAndHeaderOfTheRunLeftAlone) {
  const QString main = Path("default.mdb");
  const auto sql = [main](const char* statement) {
    return [main, statement] { ASSERT_TRUE(RunSql(main, QString::fromLatin1(statement))); };
  };
  const auto hold = [this, main] { held.emplace(main); };
  const auto editLine = sql("UPDATE LimitDef SET level_dbmw = level_dbmw - 20 WHERE limitnr = 41");
  const auto deleteLine = sql("DELETE FROM LimitDef WHERE limitnr = 41");
  const auto cutLineToOnePoint = sql("DELETE FROM LimitDef WHERE limitnr = 41 AND frequency > 30");
  const struct {
    const char* name;
    std::function<void()> disturb;
    When when;
  } cases[] = {
      {"the main database held by another program", hold, When::AfterFirstPrompt},
      {"the main database held from the first prompt's opening", hold, When::InFirstPrompt},
      {"the points of the chain's first device edited",
       sql("UPDATE losdef SET level_dbmw = level_dbmw + 10 WHERE losnr = 201"), When::AfterFirstPrompt},
      {"the points of the chain's first device deleted", sql("DELETE FROM losdef WHERE losnr = 201"),
       When::AfterFirstPrompt},
      {"the test edited", sql("UPDATE test SET stopfreq = stopfreq + 5, atten = 30"), When::AfterFirstPrompt},
      {"the limit line edited", editLine, When::AfterFirstPrompt},
      {"the limit line edited while the first prompt is open", editLine, When::InFirstPrompt},
      {"the limit line deleted", deleteLine, When::AfterFirstPrompt},
      {"the limit line deleted while the first prompt is open", deleteLine, When::InFirstPrompt},
      {"the limit line cut to one point", cutLineToOnePoint, When::AfterFirstPrompt},
      {"the limit line cut to one point while the first prompt is open", cutLineToOnePoint, When::InFirstPrompt},
      {"the configuration edited", sql("UPDATE config SET devicea = 202, deviceb = 0 WHERE configname = 'two devices'"),
       When::AfterFirstPrompt},
  };
  const QString kept = Path("kept.mdb");
  ASSERT_TRUE(QFile::copy(main, kept));
  const QString kRestore = QStringLiteral(
      "DELETE FROM losdef; INSERT INTO losdef SELECT * FROM kept.losdef;"
      "DELETE FROM test; INSERT INTO test SELECT * FROM kept.test;"
      "DELETE FROM LimitDef; INSERT INTO LimitDef SELECT * FROM kept.LimitDef;"
      "DELETE FROM config; INSERT INTO config SELECT * FROM kept.config; DETACH kept;");
  for (const TestRow& row : {stepped, sweep}) {
    SCOPED_TRACE(row.name.toStdString());
    const std::vector<ResultRow> alone = Run(row, QStringLiteral("alone.emc"), {});
    ASSERT_GT(alone.size(), 10u);
    const std::vector<std::vector<std::optional<double>>> aloneLine = LimitLineRows(Path("alone.emc"));
    ASSERT_EQ(aloneLine.size(), 2u);
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      EXPECT_TRUE(SameRows(Run(row, QStringLiteral("disturbed.emc"), c.disturb, c.when), alone));
      EXPECT_EQ(LimitLineRows(Path("disturbed.emc")), aloneLine);
      // The main database as the undisturbed run found it.
      ASSERT_TRUE(RunSql(main, QStringLiteral("ATTACH '%1' AS kept;").arg(kept) + kRestore));
    }
  }
}

// Another program takes the main database while the result-file dialog is open: Start cannot read
// the points of the test's chain, or, for a test without a chain, its limit lines; nor can it
// when the limit lines' table is gone. It says why, creates no file and sends nothing. The
// database whole and free again, the test runs.
TEST_F(DisturbedRunTest, StartThatCannotReadWhatTheRunDependsOnIsRefused) {
  const auto hold = [this] { held.emplace(Path("default.mdb")); };
  const auto release = [this] { held.reset(); };
  const struct {
    const char* name;
    QString test;
    QString refusal;
    std::function<void()> disturb;  // while the file dialog is open
    std::function<void()> restore;
  } cases[] = {
      {"the chain's points", stepped.name,
       QStringLiteral("The correction of loss/gain components 201 and 202 could not be read: database is busy"), hold,
       release},
      {"the limit lines of a test without a chain", RowName(kEmcModeStepped, true, false, false),
       QStringLiteral("The test's limit lines could not be read: database is busy"), hold, release},
      {"the limit lines' table gone", RowName(kEmcModeStepped, true, false, false),
       QStringLiteral("The test's limit lines could not be read: no such table: LimitDef"),
       [this] { ASSERT_TRUE(RunSql(Path("default.mdb"), QStringLiteral("ALTER TABLE LimitDef RENAME TO gone"))); },
       [this] { ASSERT_TRUE(RunSql(Path("default.mdb"), QStringLiteral("ALTER TABLE gone RENAME TO LimitDef"))); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Plug(SiteUnit());
    StartEmcMode();
    Pick(c.test);
    unit->ClearLog();
    prompts.ExpectSaveFileDialog(QStringLiteral("Select Measurement"), Path("run.emc"), c.disturb);
    prompts.ExpectMessageBox(c.refusal, QStringLiteral("EMC"), platform::MsgBoxResult::Ok);
    Window().Command1_MouseUp();
    ExpectPromptsSatisfied(prompts);
    prompts.Clear();
    EXPECT_TRUE(Lines().empty());
    EXPECT_FALSE(QFile::exists(Path("run.emc")));
    EXPECT_FALSE(EmcRunActive());
    EXPECT_TRUE(Window().Command1->isEnabled());

    c.restore();
    prompts.ExpectSaveFileDialog(QStringLiteral("Select Measurement"), Path("run.emc"));
    prompts.ExpectMessageBox(QStringLiteral("Set to horizontal / L position"), QStringLiteral("EMC - Stepped"),
                             platform::MsgBoxResult::Ok);
    RunToEnd();
    ExpectPromptsSatisfied(prompts);
    prompts.Clear();
    EXPECT_FALSE(Rows().empty());
    QFile::remove(Path("run.emc"));
    Unplug();
  }
}
