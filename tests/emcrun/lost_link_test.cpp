// A sweep-and-step run whose link fails says so once, in the link's words: its clean-up sends
// nothing more on the link it knows is down (no "#kl0", no second message) and ends the run.
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "core/records/records.h"
#include "emc/emc_window.h"
#include "emc/run_activity.h"
#include "emc_run_fixture.h"
#include "support/scripted_prompts_fixture.h"

using R = platform::MsgBoxResult;

TEST_F(EmcRunTest, ALinkThatFailsIsReportedOnceAndNotUsedAgain) {
  struct Case {
    const char* name;
    // Strikes once the unit has heard this command (nothing: while the antenna prompt is open).
    const char* after;
    std::function<void(emulator::Faults&)> fault;
    const char* report;  // the link's message
  };
  const Case cases[] = {
      {"the unit dead from the antenna prompt on", nullptr, [](emulator::Faults& f) { f.dead = true; },
       " Data send error ( #vm0 )"},
      {"the unit dead at the first candidate", "#es1", [](emulator::Faults& f) { f.dead = true; },
       " Data send error ( #ss1 )"},
      {"two echoes lost in the first segment's dwell", "#dm1", [](emulator::Faults& f) { f.lostEchoes = 2; },
       " Data send error ( #rl )"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Plug(SiteUnit());
    StartEmcMode();
    Pick(RowName(kEmcModeSweepAndStep, true, false, false));
    prompts.ExpectSaveFileDialog(QStringLiteral("Select Measurement"), Path("lost.emc"));
    std::function<void()> atPrompt;
    if (!c.after) atPrompt = [this, &c] { c.fault(unit->GetFaults()); };
    prompts.ExpectMessageBox(QStringLiteral("Set to horizontal / L position"), QStringLiteral("EMC - Sweep + Step"),
                             R::Ok, atPrompt);
    prompts.ExpectMessageBox(QString::fromUtf8(c.report), QStringLiteral("Serial - Error"), R::Ok);
    bool struck = !c.after;
    size_t heardBefore = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
      const std::vector<std::string> lines = Lines();
      if (struck || std::find(lines.begin(), lines.end(), c.after) == lines.end()) return;
      struck = true;
      heardBefore = Lines().size();
      c.fault(unit->GetFaults());
    });
    watch.start(0);
    RunToEnd();
    watch.stop();
    EXPECT_TRUE(struck);
    ExpectPromptsSatisfied(prompts);
    prompts.Clear();
    // Nothing after the failure releases the front panel over the lost link (a line may begin
    // with the characters of the failed command the unit heard unechoed).
    const std::vector<std::string> lines = Lines();
    EXPECT_EQ(std::count_if(lines.begin() + static_cast<std::ptrdiff_t>(std::min(heardBefore, lines.size())),
                            lines.end(), [](const std::string& line) { return line.find("#kl0") != std::string::npos; }),
              0);
    EXPECT_FALSE(EmcRunActive());
    EXPECT_TRUE(Window().Command1->isEnabled());
    EXPECT_EQ(LinkState.Online, 0);
    Unplug();
  }
}
