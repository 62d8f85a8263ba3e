// A run whose result file cannot be written or read ends through its clean-up and says so once,
// with the reason the file gave: "Result not stored ( path ): reason", never a run that ends as if
// its result were in the file.
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <optional>

#include "core/records/records.h"
#include "emc/emc_window.h"
#include "emc/run_activity.h"
#include "emc_run_fixture.h"
#include "platform/db/database.h"
#include "support/held_database.h"
#include "support/scripted_prompts_fixture.h"

namespace {

using R = platform::MsgBoxResult;

// A prompt of the run, and what the operator's side does to the result file while it is open.
struct Prompt {
  const char* text;
  std::function<void(const QString& file)> meanwhile = {};
};

void Remove(const QString& file) { EXPECT_TRUE(QFile::remove(file)); }

void DropMeasurementTable(const QString& file) {
  platform::Database other;
  ASSERT_TRUE(other.Open(file));
  ASSERT_TRUE(other.Execute(QStringLiteral("DROP TABLE measurement")));
}

// A sweep-and-step run of one polarisation that cannot store its result.
class UnstoredSweepRunTest : public EmcRunTest {
 protected:
  // In EMC mode, scripts the run into `name` up to its message that the result is not stored for
  // `reason` (a function of the file's path); returns the file's path.
  QString ExpectUnstoredRun(const QString& name, const std::function<QString(const QString& file)>& reason) {
    Plug(SiteUnit());
    StartEmcMode();
    Pick(RowName(kEmcModeSweepAndStep, true, false, false));
    const QString file = Path(name);
    prompts.ExpectSaveFileDialog(QStringLiteral("Select Measurement"), file);
    prompts.ExpectMessageBox(QStringLiteral("Set to horizontal / L position"), QStringLiteral("EMC - Sweep + Step"),
                             R::Ok);
    prompts.ExpectMessageBox(ResultNotStored(file, reason(file)), QStringLiteral("EMC - Sweep + Step"), R::Ok);
    return file;
  }
};

}  // namespace

TEST_F(EmcRunTest, ARunThatCannotStoreItsResultSaysSoAndCleansUp) {
  struct Case {
    const char* name;
    QString test;
    std::vector<Prompt> prompts;
    const char* title;  // of the run's messages
    std::function<QString(const QString& file)> reason;  // in the message
  };
  const auto noTable = [](const QString&) { return QStringLiteral("no such table: Measurement"); };
  const Case cases[] = {
      {"the file removed while the antenna prompt is open", RowName(kEmcModeSweepAndStep, true, false, false),
       {{"Set to horizontal / L position", Remove}}, "EMC - Sweep + Step", FileNotFound},
      {"the file removed before the vertical passes", RowName(kEmcModeSweepAndStep, true, true, false),
       {{"Set to horizontal / L position"}, {"Set to vertical / N position", Remove}}, "EMC - Sweep + Step",
       FileNotFound},
      {"the rows' table gone before the signal pass", RowName(kEmcModeSweepAndStep, true, false, true),
       {{"Set to horizontal / L position"}, {"Switch DUT Off"}, {"Switch DUT ON", DropMeasurementTable}},
       "EMC - Sweep + Step", noTable},
      {"a stepped run's file removed while the antenna prompt is open", RowName(kEmcModeStepped, true, false, false),
       {{"Set to horizontal / L position", Remove}}, "EMC - Stepped", FileNotFound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Plug(SiteUnit());
    StartEmcMode();
    Pick(c.test);
    const QString file = Path(QStringLiteral("broken.emc"));
    prompts.ExpectSaveFileDialog(QStringLiteral("Select Measurement"), file);
    for (const Prompt& p : c.prompts) {
      std::function<void()> meanwhile;
      if (p.meanwhile) meanwhile = [&p, file] { p.meanwhile(file); };
      prompts.ExpectMessageBox(QString::fromUtf8(p.text), QString::fromUtf8(c.title), R::Ok, meanwhile);
    }
    prompts.ExpectMessageBox(ResultNotStored(file, c.reason(file)), QString::fromUtf8(c.title), R::Ok);
    RunToEnd();
    // One message, then the clean-up: the unit released, the run over, Start enabled again.
    ExpectPromptsSatisfied(prompts);
    prompts.Clear();
    EXPECT_FALSE(EmcRunActive());
    EXPECT_TRUE(Window().Command1->isEnabled());
    EXPECT_EQ(LinkState.Online, 0);
    EXPECT_FALSE(unit->PanelLocked());
    QFile::remove(file);
    Unplug();
  }
}

// The result file is removed while the run dwells, and the main window's timer redraws the plot
// at once: in a segment's dwell of the sweep (the file opened for each segment) and in a
// candidate's dwell (the file kept open across the candidates). Either way the run says that
// the file is not found, and the plot, then and once the run has stopped, leaves it to the run.
TEST_F(UnstoredSweepRunTest, AFileRemovedInADwellIsNotFoundAndOnlyTheRunSaysSo) {
  const auto heard = [](const std::vector<std::string>& lines, const char* command) {
    return std::count(lines.begin(), lines.end(), command);
  };
  struct Case {
    const char* name;
    // Whether the run dwells there, by the commands the unit heard.
    std::function<bool(const std::vector<std::string>& lines)> dwells;
  };
  const Case cases[] = {
      // The first segment merged and shown.
      {"the second segment's dwell", [&](const auto& lines) { return heard(lines, "#dm1") >= 2; }},
      // "#ss1" starts a candidate's block.
      {"a candidate's dwell", [&](const auto& lines) { return heard(lines, "#ss1") >= 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString file = ExpectUnstoredRun(QStringLiteral("gone.emc"), FileNotFound);
    bool removed = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
      if (removed || !c.dwells(Lines())) return;
      removed = true;
      ASSERT_EQ(TraceStore.FileMode, kFileModeStored);
      Remove(file);
      DisplayState.RedrawRequest = 1;
      mdi->Timer1_Timer();
    });
    watch.start(0);
    RunToEnd();
    watch.stop();
    EXPECT_TRUE(removed);
    EXPECT_FALSE(EmcRunActive());
    DisplayState.RedrawRequest = 1;
    mdi->Timer1_Timer();
    ExpectPromptsSatisfied(prompts);
    prompts.Clear();
    Unplug();
  }
}

// Another program holds the file in a write transaction from the first candidate on: the
// candidate's values cannot be stored, and the run says so instead of going on.
TEST_F(UnstoredSweepRunTest, ACandidateThatCannotBeStoredStopsTheRun) {
  const QString file =
      ExpectUnstoredRun(QStringLiteral("held.emc"), [](const QString&) { return QStringLiteral("database is busy"); });
  const ShortBusyTimeout quick;
  std::optional<HeldDatabase> held;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    const std::vector<std::string> lines = Lines();
    if (!held && std::count(lines.begin(), lines.end(), "#es1") > 0) held.emplace(file);
  });
  watch.start(0);
  RunToEnd();
  watch.stop();
  ASSERT_TRUE(held && held->Holding());
  held.reset();
  EXPECT_FALSE(EmcRunActive());
  EXPECT_EQ(LinkState.Online, 0);
  // The comparison found candidates, and none was measured: the run stopped at the first one.
  int candidates = 0;
  for (const ResultRow& r : Rows(QStringLiteral("held.emc"))) {
    if (r.sample != 1.0) continue;
    ++candidates;
    EXPECT_EQ(r.maxhold, -1000) << r.frequency;
  }
  EXPECT_GT(candidates, 0);
}
