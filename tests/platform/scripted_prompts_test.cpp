#include "platform/ui/scripted_prompts.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "support/scripted_prompts_fixture.h"

namespace {

using platform::FileDialogRequest;
using platform::MsgBoxButtons;
using platform::MsgBoxResult;
using platform::ScriptedPrompts;
using Kind = platform::ScriptedPrompts::Kind;

// Shared by two tests, and matched as a whole string, carriage returns included.
const QString kOverwrite = QStringLiteral("Setting exist ( A )\r\rOverwrite?\r\r");

TEST_F(ScriptedPromptsTest, AnswersEachPromptInOrderThroughTheProgramsCalls) {
  // Each Expect call returns the same object, so the chain queues six expectations in the order
  // the calls below must come.
  prompts.ExpectMessageBox(kOverwrite, "Save setting", MsgBoxResult::Yes)
      .ExpectInputBox("Serial timeout in s (+1s)[1]", "Transmission timing setup", QString("7"))
      .ExpectOpenFileDialog("Select Database", QString("/data/lab.mdb"))
      .ExpectSaveFileDialog("Select Measurement", std::nullopt)
      .ExpectPrinterDialog(true)
      .ExpectMessageBox("Bad Filename", "Auto Save", MsgBoxResult::Ok);

  EXPECT_EQ(platform::MsgBox(kOverwrite, MsgBoxButtons::YesNo, "Save setting"), MsgBoxResult::Yes);
  // The scripted "7" is returned, not the default " 4"; the default is still kept in the record.
  EXPECT_EQ(platform::InputBox("Serial timeout in s (+1s)[1]", "Transmission timing setup", " 4"),
            QString("7"));
  FileDialogRequest open;
  open.title = "Select Database";
  open.filter = "Datenbank (*.mdb) | *.mdb ";
  open.flags = 6148;
  EXPECT_EQ(platform::OpenFileDialog(open), QString("/data/lab.mdb"));
  FileDialogRequest save;
  save.title = "Select Measurement";
  save.defaultExtension = ".emc";
  // A scripted nullopt stands for a cancelled dialog and is what the call returns.
  EXPECT_EQ(platform::SaveFileDialog(save), std::nullopt);
  EXPECT_TRUE(platform::PrinterDialog(nullptr));
  EXPECT_EQ(platform::MsgBox("Bad Filename", MsgBoxButtons::Ok, "Auto Save"), MsgBoxResult::Ok);

  // The record keeps the whole requests for checks beyond text and title.
  ASSERT_EQ(prompts.shown().size(), 6u);
  EXPECT_EQ(prompts.shown()[0].messageBox.buttons, MsgBoxButtons::YesNo);
  EXPECT_EQ(prompts.shown()[1].inputBox.defaultText, " 4");
  EXPECT_EQ(prompts.shown()[2].kind, Kind::OpenFileDialog);
  EXPECT_EQ(prompts.shown()[2].fileDialog.flags & platform::kFileFileMustExist,
            platform::kFileFileMustExist);
  EXPECT_EQ(prompts.shown()[3].kind, Kind::SaveFileDialog);
  EXPECT_EQ(prompts.shown()[3].fileDialog.defaultExtension, ".emc");
}

// nullopt and an empty QString are separate answers: the first is a cancel, the second an accepted
// empty entry.
TEST_F(ScriptedPromptsTest, InputBoxTellsCancelFromAnEmptyEntry) {
  prompts.ExpectInputBox("Noisevalue default=50", "Transmission debug", std::nullopt)
      .ExpectInputBox("Noisevalue default=50", "Transmission debug", QString());
  const auto cancelled = platform::InputBox("Noisevalue default=50", "Transmission debug", "50");
  const auto empty = platform::InputBox("Noisevalue default=50", "Transmission debug", "50");
  EXPECT_FALSE(cancelled.has_value());
  ASSERT_TRUE(empty.has_value());
  EXPECT_TRUE(empty->isEmpty());
}

// The callback runs while the box is "open", before its answer returns; the prompt it raises
// consumes the next expectation, so both land in shown().
TEST_F(ScriptedPromptsTest, WhileOpenRunsBeforeTheAnswerAndMayPromptAgain) {
  int ticks = 0;
  prompts.ExpectMessageBox("Ready to print notes? (Turn the paper)", "Print", MsgBoxResult::Ok,
                           [&] {
                             ++ticks;
                             platform::MsgBox("Bad Filename", MsgBoxButtons::Ok, "Auto Save");
                           })
      .ExpectMessageBox("Bad Filename", "Auto Save", MsgBoxResult::Ok);
  platform::MsgBox("Ready to print notes? (Turn the paper)", MsgBoxButtons::Ok, "Print");
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(prompts.shown().size(), 2u);
}

// Each fault of a run against its script: what is recorded and what the program gets back.
TEST(ScriptedPrompts, RecordsEveryMismatchAsAFailure) {
  // failures and pending are the counts expected after the run, from failures() and Pending().
  struct Case {
    const char* name;
    std::function<void(ScriptedPrompts&)> script;
    std::function<void()> run;
    int failures;
    int pending;
  };
  const Case cases[] = {
      {"text differs (one blank less)",
       [](ScriptedPrompts& p) {
         // The expected text has a trailing blank the call lacks: one failure, yet the answer Ok
         // still comes back.
         p.ExpectMessageBox("Database defekt or not found ", "Init Database", MsgBoxResult::Ok);
       },
       [] {
         EXPECT_EQ(platform::MsgBox("Database defekt or not found", MsgBoxButtons::Ok,
                                    "Init Database"),
                   MsgBoxResult::Ok);
       },
       1, 0},
      {"title differs",
       [](ScriptedPrompts& p) {
         p.ExpectInputBox("Noisevalue default=50", "Transmission debug", QString("9"));
       },
       [] {
         // The expectation is consumed and its answer given, so the run stays in step.
         EXPECT_EQ(platform::InputBox("Noisevalue default=50", "Transmission Debug"), "9");
       },
       1, 0},
      {"nothing expected",
       [](ScriptedPrompts&) {},
       [] {
         // With nothing queued, each call is a failure and gets a fallback answer: No here,
         // nullopt for the input box, false for the printer dialog.
         EXPECT_EQ(platform::MsgBox(kOverwrite, MsgBoxButtons::YesNo, "Save setting"),
                   MsgBoxResult::No);
         EXPECT_EQ(platform::InputBox("p", "t"), std::nullopt);
         EXPECT_FALSE(platform::PrinterDialog(nullptr));
       },
       3, 0},
      {"another kind expected",
       [](ScriptedPrompts& p) { p.ExpectSaveFileDialog("Save Data", QString("/tmp/a.mes")); },
       [] {
         FileDialogRequest r;
         r.title = "Save Data";
         // A save dialog was expected but an open dialog came: one failure and no file name.
         EXPECT_EQ(platform::OpenFileDialog(r), std::nullopt);
       },
       1, 0},
      {"answer that is not one of the buttons",
       [](ScriptedPrompts& p) { p.ExpectMessageBox("Bad Filename", "Auto Save", MsgBoxResult::Yes); },
       [] {
         // Yes is not among the Ok buttons, so the call gets Ok and the mismatch is one failure.
         EXPECT_EQ(platform::MsgBox("Bad Filename", MsgBoxButtons::Ok, "Auto Save"),
                   MsgBoxResult::Ok);
       },
       1, 0},
      {"expected prompt never shown",
       [](ScriptedPrompts& p) { p.ExpectMessageBox("Switch DUT ON", "EMC - Sweep + Step", MsgBoxResult::Ok); },
       [] {},
       0, 1},
  };
  // Each case gets a fresh ScriptedPrompts, so counts never carry from one case to the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedPrompts prompts;
    c.script(prompts);
    platform::SetPrompts(&prompts);
    c.run();
    // Uninstalled before the checks, so no prompt call is left pointing at this local object once
    // the loop moves on.
    platform::SetPrompts(nullptr);
    EXPECT_EQ(prompts.failures().size(), c.failures) << prompts.failures().join("; ").toStdString();
    EXPECT_EQ(prompts.Pending(), c.pending);
    EXPECT_EQ(prompts.AllAnswered(), c.pending == 0);
  }
}

// The scoped helper reports at the end of its scope; each block must raise exactly one non-fatal
// failure whose message contains the given text.
TEST(ScriptedPrompts, ScopedHelperFailsTheTestOnUnansweredOrUnexpectedPrompts) {
  EXPECT_NONFATAL_FAILURE(
      {
        ScopedScriptedPrompts scoped;
        scoped->ExpectMessageBox("Switch DUT Off", "EMC - Sweep + Step", MsgBoxResult::Ok);
      },
      "never shown");
  EXPECT_NONFATAL_FAILURE(
      {
        ScopedScriptedPrompts scoped;
        platform::MsgBox("Switch DUT Off", MsgBoxButtons::Ok, "EMC - Sweep + Step");
      },
      "unexpected message box \"Switch DUT Off\"");
  {
    // Expectation and call match here, so this scope must report nothing.
    ScopedScriptedPrompts scoped;
    scoped->ExpectMessageBox("Switch DUT Off", "EMC - Sweep + Step", MsgBoxResult::Ok);
    platform::MsgBox("Switch DUT Off", MsgBoxButtons::Ok, "EMC - Sweep + Step");
  }
  // Once every scoped helper is gone, the current prompts are the Qt ones again.
  EXPECT_NE(dynamic_cast<platform::QtPrompts*>(&platform::CurrentPrompts()), nullptr);
}

}  // namespace
