#include <QRegularExpression>

#include "page_fixture.h"
#include "support/scripted_prompts_fixture.h"

using platform::DrawEntry;
using platform::DrawKind;
using Kind = PageTarget::Kind;

namespace {

const QString kTurnPaper = QStringLiteral("Ready to print notes? (Turn the paper)");

// The text entries from "Notes:" on.
std::vector<DrawEntry> NotesEntries(const RecordingPageTarget& t) {
  std::vector<DrawEntry> out;
  bool in = false;
  for (const DrawEntry& e : t.surface.Of(DrawKind::Text)) {
    if (e.text == QStringLiteral("Notes:")) in = true;
    if (in) out.push_back(e);
  }
  return out;
}

}  // namespace

// Where the notes go, by target and orientation: the block below a portrait plot on both
// targets; after a landscape plot sheet the printer asks once to turn the paper and prints a
// portrait sheet as a document of its own; the preview never shows the notes sheet.
TEST_F(PageTest, NotesPerTargetAndOrientation) {
  TraceStore.Notes = "Antenna 3 m, horizontal";
  struct Case {
    Kind kind;
    uint8_t vertical, notes;
    bool asked;       // the turn-the-paper question
    QStringList calls;  // "n": entries drawn so far
    bool block;
  };
  const Case cases[] = {
      {Kind::Printer, 1, 1, false, {"start portrait", "enddoc n"}, true},
      {Kind::Printer, 0, 1, true, {"start landscape", "enddoc n", "start portrait", "enddoc n"}, true},
      {Kind::Printer, 1, 0, false, {"start portrait", "enddoc n"}, false},
      {Kind::Printer, 0, 0, false, {"start landscape", "enddoc n", "enddoc n"}, false},
      {Kind::Preview, 1, 1, false, {"start portrait", "cls"}, true},
      {Kind::Preview, 1, 0, false, {"start portrait", "cls"}, false},
      {Kind::Preview, 0, 1, false, {"start landscape", "cls"}, false},
      {Kind::Preview, 0, 0, false, {"start landscape", "cls"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.kind) << " vertical " << int(c.vertical) << " notes " << int(c.notes));
    PrintOptions.PrintVertical = c.vertical;
    PrintOptions.PrintNotes = c.notes;
    RecordingPageTarget t(c.kind);
    {
      ScopedScriptedPrompts prompts;  // an unexpected question fails the test
      if (c.asked) prompts->ExpectMessageBox(kTurnPaper, QStringLiteral("Print"), platform::MsgBoxResult::Ok);
      RenderPage(t);
    }
    QStringList calls = t.calls;
    calls.replaceInStrings(QRegularExpression(QStringLiteral("^enddoc \\d+$")), QStringLiteral("enddoc n"));
    EXPECT_EQ(calls, c.calls);
    const std::vector<DrawEntry> notes = NotesEntries(t);
    ASSERT_EQ(notes.size(), c.block ? 2u : 0u) << t.surface.Dump().toStdString();
    if (c.block) {
      EXPECT_EQ(notes[1].text, QStringLiteral("Antenna 3 m, horizontal"));
    }
  }
}

// The block below the frame: two line ends, the bold underlined heading in the target's size,
// then the text; each line break starts the next line at the frame's left edge; a lone carriage
// return writes nothing and the line goes on; trailing blanks are not written, leading ones are.
TEST_F(PageTest, NotesBlockLines) {
  PrintOptions.PrintVertical = 1;
  PrintOptions.PrintNotes = 1;
  PrintOptions.PrintColor = 1;
  TraceStore.Notes = QStringLiteral("  first line\r\nsecond\rjoined\nthird   ");
  struct Case {
    Kind kind;
    double heading, body;
  };
  for (const Case& c : {Case{Kind::Printer, 14, 12}, Case{Kind::Preview, 8, 3}}) {
    RecordingPageTarget t(c.kind);
    RenderPage(t);
    const std::vector<DrawEntry> notes = NotesEntries(t);
    ASSERT_EQ(notes.size(), 4u) << t.surface.Dump().toStdString();
    const DrawEntry& heading = notes[0];
    EXPECT_EQ(heading.font.size, c.heading);
    EXPECT_TRUE(heading.font.bold && heading.font.underline);
    EXPECT_EQ(heading.colour, platform::QBColor(0));
    // Two line ends below the frame's lower edge, at the page area's left edge.
    EXPECT_DOUBLE_EQ(heading.x1, -100000);
    EXPECT_LT(heading.y1, TraceStore.GrafikMin);

    const QStringList texts = {notes[1].text, notes[2].text, notes[3].text};
    EXPECT_EQ(texts, (QStringList{"  first line", "secondjoined", "third"}));
    EXPECT_DOUBLE_EQ(notes[1].x1, -100000);
    for (size_t k = 1; k < notes.size(); ++k) {
      EXPECT_EQ(notes[k].font.size, c.body);
      EXPECT_FALSE(notes[k].font.bold || notes[k].font.underline);
      EXPECT_EQ(notes[k].colour, platform::QBColor(0));
      if (k > 1) {
        EXPECT_DOUBLE_EQ(notes[k].x1, 0);
        EXPECT_LT(notes[k].y1, notes[k - 1].y1);  // levels rise upward: each line lower on the page
      }
    }
  }
}

// Blank notes: the block is the heading alone.
TEST_F(PageTest, BlankNotesPrintTheHeadingOnly) {
  PrintOptions.PrintVertical = 1;
  PrintOptions.PrintNotes = 1;
  RecordingPageTarget t(Kind::Printer);
  RenderPage(t);
  const std::vector<DrawEntry> notes = NotesEntries(t);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(t.surface.Texts().back(), QStringLiteral("Notes:"));
}

// The notes sheet repeats the header with a 12-point body and without the bandwidth item, then
// lists the analyzer settings in two columns in Normal mode, and nothing of them in EMC mode.
TEST_F(PageTest, NotesSheetHeaderAndSettings) {
  PrintOptions.PrintNotes = 1;
  PrintOptions.PrintDate = 0;
  TraceStore.Headline = "Bench 3";
  TraceStore.Notes = "n";
  AnalyzerSettings.CenterFreq = 500;
  AnalyzerSettings.Span = 0;
  AnalyzerSettings.RbwKHz = 120;
  AnalyzerSettings.Attenuator = 10;
  AnalyzerSettings.RefLevel = -30;
  AnalyzerSettings.DbPerDiv = 5;
  AnalyzerSettings.VideoFilter = 1;
  CorrectionSetup.UnitName = "dBuV";
  CorrectionSetup.UnitOffset = 107;
  struct Case {
    uint8_t measMode;
    uint8_t trackGen;
    QStringList sheet;
  };
  const Case cases[] = {
      {kMeasModeAnalyzer, 0, {"Bench 3", "Unit: dBuV", "CF: 500.00MHz", "SPAN: 0.0MHz", "RBW: 120.00kHz", "ATTN.: 10.0dB",
              "REF: 87.0dBuV", "5dB/div", "Videofilter: On", "TG: OFF", "Notes:", "n"}},
      {kMeasModeAnalyzer, 1, {"Bench 3", "Unit: dBuV", "CF: 500.00MHz", "SPAN: 0.0MHz", "RBW: 120.00kHz", "ATTN.: 10.0dB",
              "REF: 87.0dBuV", "5dB/div", "Videofilter: On", "TG: 57.0dBuV", "Notes:", "n"}},
      {kMeasModeSweepAndStep, 0, {"Bench 3", "Unit: dBuV", "    CISPR B", "Notes:", "n"}},
  };
  DisplayState.ViewSample = DisplayState.ViewAverage = DisplayState.ViewMaxHold = 0;
  DisplayState.ViewQPeak = DisplayState.ViewB = DisplayState.ViewAB = 0;
  TestDefinition.TestName = "CISPR B";
  AnalyzerSettings.TrackGenLevel = -50;
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.measMode));
    TraceStore.MeasMode = c.measMode;
    AnalyzerSettings.TrackGenOn = c.trackGen;
    RecordingPageTarget t(Kind::Printer);
    ScopedScriptedPrompts prompts;
    prompts->ExpectMessageBox(kTurnPaper, QStringLiteral("Print"), platform::MsgBoxResult::Ok);
    RenderPage(t);
    // The sheet begins after the first document's end.
    const QString firstEnd = t.calls.value(1);
    const size_t sheetStart = firstEnd.mid(7).toULongLong();
    QStringList sheet;
    std::vector<DrawEntry> texts;
    for (size_t k = sheetStart; k < t.surface.Entries().size(); ++k) {
      const DrawEntry& e = t.surface.Entries()[k];
      if (e.kind == DrawKind::Scale) {
        EXPECT_DOUBLE_EQ(e.x1, -100000);
        EXPECT_DOUBLE_EQ(e.x2, 1150000);
        EXPECT_DOUBLE_EQ(e.y1, -10);
        EXPECT_NEAR(e.y2, -260, 1e-9);
      }
      if (e.kind == DrawKind::Text) {
        sheet << e.text;
        texts.push_back(e);
      }
    }
    EXPECT_EQ(sheet, c.sheet);
    EXPECT_EQ(texts[0].font.size, 16);
    EXPECT_EQ(texts[1].font.size, 12);
    for (const DrawEntry& e : texts) EXPECT_FALSE(e.text.contains(QStringLiteral("RBW: 120kHz")));
    if (c.measMode == kMeasModeAnalyzer) {
      // The second column starts at tab column 40: 39 average character widths of 10 points.
      const DrawEntry& span = texts[3];
      const DrawEntry& cf = texts[2];
      EXPECT_EQ(cf.font.size, 10);
      EXPECT_DOUBLE_EQ(span.y1, cf.y1);
      const double column = 39 * 0.6 * 10 * 96 / 72;  // device units
      EXPECT_NEAR(t.surface.ToDeviceX(span.x1), column, 1e-6);
    }
  }
}

// While the question is open the run is still under way: a preview drawing asked for then
// (a plot redraw) draws nothing, and the guard is released after the sheet.
TEST_F(PageTest, PreviewAskedForWhileTheQuestionIsOpenDrawsNothing) {
  PrintOptions.PrintNotes = 1;
  RecordingPageTarget inner(Kind::Preview);
  RecordingPageTarget t(Kind::Printer);
  {
    ScopedScriptedPrompts prompts;
    prompts->ExpectMessageBox(kTurnPaper, QStringLiteral("Print"), platform::MsgBoxResult::Ok, [&] {
      EXPECT_EQ(PrintOptions.PrintBusy, 1);
      RenderPage(inner);
    });
    RenderPage(t);
  }
  EXPECT_TRUE(inner.calls.isEmpty());
  EXPECT_TRUE(inner.surface.Entries().empty());
  EXPECT_EQ(PrintOptions.PrintBusy, 0);
}
