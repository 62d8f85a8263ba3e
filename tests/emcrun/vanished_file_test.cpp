// A measurement or result file on display that can no longer be read (removed, replaced by other
// bytes, its folder removed, held by another program): the next redraw says why once, in the
// words of its load ("missing" for a file that is not there), "Refresh graph" says it each time
// it is pressed, and "&Print" prints nothing and says so, never ending as if it had printed.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QPushButton>
#include <functional>
#include <optional>

#include "core/records/records.h"
#include "core/window_registry.h"
#include "display/grafik.h"
#include "emc/emc_window.h"
#include "emc_run_fixture.h"
#include "print/printer.h"
#include "print/setprn.h"
#include "support/held_database.h"
#include "support/input_events.h"
#include "support/scripted_prompts_fixture.h"

namespace {

using R = platform::MsgBoxResult;

// Why the file on display cannot be read.
enum class Why { NotOurs, Missing, InUse };

class VanishedFileTest : public EmcRunTest {
 protected:
  void TearDown() override {
    SharedPrinter().setOutputFileName(QString());
    EmcRunTest::TearDown();
  }

  // Data > Load > Measurements; the redraw it asks for is left to the next tick of Timer1.
  void Load(const QString& file) {
    prompts.ExpectOpenFileDialog(QStringLiteral("Select Measurement"), file);
    mdi->MenuItem(QStringLiteral("mnulmeasure"))->trigger();
    ExpectPromptsSatisfied(prompts);
    prompts.Clear();
    ASSERT_EQ(TraceStore.FileMode, kFileModeStored);
    ASSERT_EQ(DisplayState.RedrawRequest, 1);
  }
  // The load's words for a file it cannot read.
  void ExpectCannotBeRead(const QString& file, Why why) {
    const QString text =
        why == Why::InUse     ? QStringLiteral("The file is in use by another program ( ") + file + QStringLiteral(" )")
        : why == Why::Missing ? QStringLiteral("The file is missing ( ") + file + QStringLiteral(" )")
                              : QStringLiteral("The file is not a measurement or EMC result file:") + QChar(13) + file;
    prompts.ExpectMessageBox(text, QStringLiteral("Select Measurement"), R::Ok);
  }
  // The prompts shown since the last Clear; checks the script and starts the next.
  int Said() {
    ExpectPromptsSatisfied(prompts);
    const int said = static_cast<int>(prompts.shown().size());
    prompts.Clear();
    return said;
  }
  // In EMC mode, runs a stepped test into the result file `name`.
  void RunSteppedInto(const QString& name) {
    Plug(SiteUnit());
    StartEmcMode();
    const QString stepped = RowName(kEmcModeStepped, true, false, false);
    Pick(stepped);
    ExpectRunPrompts(Row(stepped), name);
    RunToEnd();
  }
};

TEST_F(VanishedFileTest, AFileThatCannotBeReadIsSaidOnceAndNotPrinted) {
  // A result file of a stepped run, and, in Normal mode, a measurement file of live traces.
  RunSteppedInto(QStringLiteral("made.emc"));
  mdi->MenuItem(QStringLiteral("mnunormal"))->trigger();
  for (int i = 1; i <= 2001; ++i) TraceStore.SampleTrace[size_t(i)] = static_cast<int16_t>(-200 + i % 50);
  TraceStore.GrafikMin = -200;
  TraceStore.GrafikMax = -150;
  prompts.ExpectSaveFileDialog(QStringLiteral("Select Measurement"), Path(QStringLiteral("made.mes")));
  mdi->MenuItem(QStringLiteral("mnusmeasurement"))->trigger();
  Said();

  const QString pdf = Path(QStringLiteral("page.pdf"));
  SharedPrinter().setOutputFileName(pdf);

  struct Way {
    const char* name;
    std::function<void(const QString& file)> vanish;
    Why why;  // InUse: another program holds the file in a write transaction
  };
  const Way ways[] = {
      {"removed", [](const QString& file) { ASSERT_TRUE(QFile::remove(file)); }, Why::Missing},
      {"replaced by other bytes",
       [](const QString& file) {
         QFile f(file);
         ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
         f.write(QByteArray(4096, 'x'));
       },
       Why::NotOurs},
      {"its folder removed",
       [](const QString& file) { ASSERT_TRUE(QDir(QFileInfo(file).path()).removeRecursively()); }, Why::Missing},
      {"held by another program", {}, Why::InUse},
  };
  struct Shown {
    const char* file;
    // What the user does to have the plot drawn again.
    std::function<void()> redraw;
    // Drawn before it goes; otherwise it goes before the redraw the load asked for.
    bool drawnFirst;
    // The user asks for the plot again: it says why each time, as a print does.
    bool asked;
  };
  const Shown kinds[] = {
      {"made.emc", [this] { Window().Command4->click(); }, true, true},  // "Refresh graph"
      {"made.mes", [] { input::Click(Grafik().Check2()); }, false, false},  // "Economic"
  };
  for (const Shown& kind : kinds) {
    for (const Way& way : ways) {
      SCOPED_TRACE(std::string(kind.file) + ", " + way.name);
      ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("shown")));
      const QString file = Path(QStringLiteral("shown/") + QString::fromLatin1(kind.file));
      ASSERT_TRUE(QFile::copy(Path(QString::fromLatin1(kind.file)), file));
      // The same path each time: a file loaded again is said again when it cannot be read.
      Load(file);
      if (kind.drawnFirst) mdi->Timer1_Timer();

      std::optional<ShortBusyTimeout> quick;
      std::optional<HeldDatabase> held;
      if (way.why == Why::InUse) {
        quick.emplace();
        held.emplace(file);
        ASSERT_TRUE(held->Holding());
      } else {
        way.vanish(file);
      }
      // Said by the next redraw; again by a redraw the user asks for. The plot's own redraws
      // after it and the preview stay silent.
      ExpectCannotBeRead(file, way.why);
      kind.redraw();
      mdi->Timer1_Timer();
      EXPECT_EQ(Said(), 1);
      if (kind.asked) ExpectCannotBeRead(file, way.why);
      kind.redraw();
      mdi->Timer1_Timer();
      EXPECT_EQ(Said(), kind.asked ? 1 : 0);
      DisplayState.RedrawRequest = 1;
      mdi->Timer1_Timer();
      mdi->MenuItem(QStringLiteral("mnuprint"))->trigger();  // Data > Print: the settings and the preview
      auto* settings = qobject_cast<setprn*>(FindWindow(QStringLiteral("setprn")));
      ASSERT_NE(settings, nullptr);
      ASSERT_EQ(PrintOptions.PreviewOpen, 1);
      EXPECT_EQ(Said(), 0);

      // "&Print" prints nothing, says why, and keeps the windows open to try again.
      ExpectCannotBeRead(file, way.why);
      settings->Command1->click();
      QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      EXPECT_EQ(Said(), 1);
      EXPECT_FALSE(QFile::exists(pdf));
      EXPECT_NE(FindWindow(QStringLiteral("setprn")), nullptr);
      EXPECT_EQ(PrintOptions.PreviewOpen, 1);

      settings->Command2->click();  // "&Cancel"
      QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      held.reset();
      ASSERT_TRUE(QDir(Path(QStringLiteral("shown"))).removeRecursively());
    }
  }

  // A file that can be read prints.
  Load(Path(QStringLiteral("made.emc")));
  mdi->Timer1_Timer();
  mdi->MenuItem(QStringLiteral("mnuprint"))->trigger();
  auto* settings = qobject_cast<setprn*>(FindWindow(QStringLiteral("setprn")));
  ASSERT_NE(settings, nullptr);
  settings->Command1->click();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(Said(), 0);
  EXPECT_GT(QFileInfo(pdf).size(), 0);
  EXPECT_EQ(FindWindow(QStringLiteral("setprn")), nullptr);
}

// A result file removed, put back and then held by another program: each new reason is said by
// the plot's own next redraw, a reason said already only when the user presses "Refresh graph";
// free again, the file is drawn without a word.
TEST_F(VanishedFileTest, EachNewReasonIsSaidAndRefreshGraphSaysItAgain) {
  RunSteppedInto(QStringLiteral("made.emc"));
  const QString file = Path(QStringLiteral("made.emc"));
  const QString kept = Path(QStringLiteral("kept.emc"));
  ASSERT_TRUE(QFile::copy(file, kept));
  Load(file);
  mdi->Timer1_Timer();
  ASSERT_EQ(Said(), 0);

  const ShortBusyTimeout quick;
  std::optional<HeldDatabase> held;
  const auto plotRedraw = [this] {
    DisplayState.RedrawRequest = 1;
    mdi->Timer1_Timer();
  };
  const auto refreshGraph = [this] {
    Window().Command4->click();
    mdi->Timer1_Timer();
  };
  struct Step {
    const char* name;
    std::function<void()> change;  // to the file, before the redraw
    std::function<void()> redraw;
    std::optional<Why> said;
  };
  const Step steps[] = {
      {"removed", [&] { ASSERT_TRUE(QFile::remove(file)); }, plotRedraw, Why::Missing},
      {"the plot again", {}, plotRedraw, std::nullopt},
      {"Refresh graph", {}, refreshGraph, Why::Missing},
      {"Refresh graph again", {}, refreshGraph, Why::Missing},
      {"put back and held",
       [&] {
         ASSERT_TRUE(QFile::copy(kept, file));
         held.emplace(file);
         ASSERT_TRUE(held->Holding());
       },
       plotRedraw, Why::InUse},
      {"held, the plot again", {}, plotRedraw, std::nullopt},
      {"held, Refresh graph", {}, refreshGraph, Why::InUse},
      {"free again", [&] { held.reset(); }, refreshGraph, std::nullopt},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    if (step.change) step.change();
    if (step.said) ExpectCannotBeRead(file, *step.said);
    step.redraw();
    EXPECT_EQ(Said(), step.said ? 1 : 0);
  }
}

}  // namespace
