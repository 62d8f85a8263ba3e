// A sweep-and-step run whose result file refuses the rows of a segment, because another program
// made its writes fail or holds it open for reading, ends through its clean-up with "Result not
// stored ( path ): reason" at that segment: no later segment is swept, no candidate is compared or
// measured, and the segment's rows are not in the file.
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

// Another program's trigger on the result file's rows.
void AddTrigger(const QString& file, const QString& sql) {
  platform::Database other;
  ASSERT_TRUE(other.Open(file));
  ASSERT_TRUE(other.Execute(sql)) << other.LastError().toStdString();
}

void RefuseNewRows(const QString& file) {
  AddTrigger(file, QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON measurement "
                                  "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
}

// Refuses a change of the swept level only: the ambient pass's rows stay as they were added.
void RefuseSweptLevels(const QString& file) {
  AddTrigger(file, QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON measurement "
                                  "WHEN NEW.memory_dBmW IS NOT OLD.memory_dBmW "
                                  "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
}

// Another program reading the file in a transaction it keeps open: other connections may read
// and begin writing, but none can commit until it ends.
class HeldReadTransaction {
 public:
  explicit HeldReadTransaction(const QString& file) {
    holding_ = db_.Open(file) && db_.Execute(QStringLiteral("BEGIN")) &&
               db_.Execute(QStringLiteral("SELECT count(*) FROM measurement"));
  }
  ~HeldReadTransaction() {
    if (holding_) static_cast<void>(db_.Execute(QStringLiteral("ROLLBACK")));
  }
  bool Holding() const { return holding_; }

 private:
  platform::Database db_;
  bool holding_ = false;
};

int Count(const std::vector<std::string>& lines, const char* line) {
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

}  // namespace

TEST_F(EmcRunTest, ASegmentTheFileRefusesStopsTheRun) {
  struct Case {
    const char* name;
    QString test;
    std::vector<const char*> prompts;  // of the run, before the message
    std::function<void(const QString& file)> atLastPrompt;  // what the other program does then
    bool holdFromFirstSegment;  // a read transaction held from the first segment's dwell on
    int segments;               // swept, the refused one included
    const char* reason;         // in the message
  };
  const Case cases[] = {
      {"a first-pass row refused", RowName(kEmcModeSweepAndStep, true, false, false), {"Set to horizontal / L position"}, RefuseNewRows,
       false, 1, "refused"},
      {"a later-pass row refused", RowName(kEmcModeSweepAndStep, true, false, true),
       {"Set to horizontal / L position", "Switch DUT Off", "Switch DUT ON"}, RefuseSweptLevels, false, 3, "refused"},
      {"the segment's commit refused", RowName(kEmcModeSweepAndStep, true, false, false), {"Set to horizontal / L position"}, {}, true, 1,
       "database is busy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Plug(SiteUnit());
    StartEmcMode();
    Pick(c.test);
    const QString file = Path(QStringLiteral("refused.emc"));
    prompts.ExpectSaveFileDialog(QStringLiteral("Select Measurement"), file);
    for (const char* text : c.prompts) {
      std::function<void()> meanwhile;
      if (text == c.prompts.back() && c.atLastPrompt) meanwhile = [&c, file] { c.atLastPrompt(file); };
      prompts.ExpectMessageBox(QString::fromUtf8(text), QStringLiteral("EMC - Sweep + Step"), R::Ok, meanwhile);
    }
    prompts.ExpectMessageBox(ResultNotStored(file, QString::fromUtf8(c.reason)), QStringLiteral("EMC - Sweep + Step"),
                             R::Ok);
    const ShortBusyTimeout quick;
    std::optional<HeldReadTransaction> held;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
      if (c.holdFromFirstSegment && !held && Count(Lines(), "#dm1") > 0) held.emplace(file);
    });
    watch.start(0);
    RunToEnd();
    watch.stop();
    if (c.holdFromFirstSegment) {
      ASSERT_TRUE(held && held->Holding());
      held.reset();
    }
    ExpectPromptsSatisfied(prompts);
    prompts.Clear();
    // The run stopped at the refused segment: no further dwell, no comparison, no candidate.
    const std::vector<std::string> lines = Lines();
    EXPECT_EQ(Count(lines, "#dm1"), c.segments);
    EXPECT_EQ(Count(lines, "#es1"), 0);
    // The clean-up: the unit released, the run over, Start enabled again.
    EXPECT_FALSE(EmcRunActive());
    EXPECT_TRUE(Window().Command1->isEnabled());
    EXPECT_EQ(LinkState.Online, 0);
    EXPECT_FALSE(unit->PanelLocked());
    // Nothing of the refused segment is in the file.
    const std::vector<ResultRow> rows = Rows(QStringLiteral("refused.emc"));
    if (c.prompts.size() == 1) {
      EXPECT_TRUE(rows.empty());
    } else {
      ASSERT_EQ(rows.size(), 167u);  // the ambient pass's
      for (const ResultRow& r : rows) {
        EXPECT_EQ(r.memory, -1000) << r.frequency;
        EXPECT_GT(r.ambientH.value_or(-1000), -1000) << r.frequency;
      }
    }
    QFile::remove(file);
    Unplug();
  }
}
