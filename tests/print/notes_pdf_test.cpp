#include <QFileInfo>

#include "page_fixture.h"
#include "pdf_jobs.h"
#include "support/required_tools.h"
#include "support/scripted_prompts_fixture.h"

// Printed notes: in portrait the page's one job carries "Notes:" and the note's lines in order
// below the plot; in landscape the plot is one job and the notes sheet a second, portrait one,
// after the question to turn the paper.
TEST_F(PageTest, PrintedNotesPerOrientation) {
  SKIP_UNLESS_TOOLS("pdftotext", "pdfinfo");
  TraceStore.Headline = "Bench 3";
  TraceStore.Notes = QStringLiteral("EUT powered from LISN\r\nCable bundle 40 cm\r\nDoor closed");
  PrintOptions.PrintNotes = 1;
  for (const uint8_t vertical : {uint8_t(1), uint8_t(0)}) {
    SCOPED_TRACE(int(vertical));
    PrintOptions.PrintVertical = vertical;
    PdfJobSink jobs;
    {
      ScopedScriptedPrompts prompts;
      if (vertical == 0)
        prompts->ExpectMessageBox(QStringLiteral("Ready to print notes? (Turn the paper)"), QStringLiteral("Print"),
                                  platform::MsgBoxResult::Ok);
      ASSERT_TRUE(PrintPage(PrintRequest::Interactive));
    }
    ASSERT_EQ(jobs.files.size(), vertical == 1 ? 1 : 2);
    for (const QString& f : jobs.files) EXPECT_TRUE(QFileInfo::exists(f)) << f.toStdString();
    const int notesJob = static_cast<int>(jobs.files.size());
    EXPECT_TRUE(jobs.Portrait(notesJob));
    const QString text = jobs.Text(notesJob);
    const qsizetype heading = text.indexOf(QStringLiteral("Notes:"));
    const qsizetype first = text.indexOf(QStringLiteral("EUT powered from LISN"));
    const qsizetype second = text.indexOf(QStringLiteral("Cable bundle 40 cm"));
    const qsizetype third = text.indexOf(QStringLiteral("Door closed"));
    EXPECT_TRUE(heading >= 0 && heading < first && first < second && second < third) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Bench 3")));
    if (vertical == 0) {
      EXPECT_FALSE(jobs.Portrait(1));
      EXPECT_FALSE(jobs.Text(1).contains(QStringLiteral("Notes:")));
      EXPECT_TRUE(text.contains(QStringLiteral("CF: 500.00MHz")));
    }
  }
}
