/*
 * Checks how a printed or previewed page draws the two cursors and their readout. The fixture
 * builds a plot window whose readout labels hold padded texts and places both cursors outside the
 * frame, which runs from x 0 to 1000000 and from y -250 to -50. Each test renders into a recording
 * target and picks the cursor drawing out by its inverting pen.
 */
#include <QLabel>

#include "display/grafik.h"
#include "page_fixture.h"

using platform::DrawEntry;
using platform::DrawKind;
using platform::PenMode;
using Kind = PageTarget::Kind;

class CursorPageTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    // A plot window left over by an earlier test is deleted first (deleting null does nothing).
    delete FindGrafik();
    grafik& g = Grafik();
    const std::pair<const char*, const char*> readouts[] = {{"freqa", " 100.00M "}, {"leva", " -20.0 "},
                                                            {"freqb", "200.00M"},   {"levb", "-35.5"},
                                                            {"freqab", "100.00M"},  {"levab", "15.5"}};
    // The blanks around " 100.00M " and " -20.0 " are trimmed in the readout, e.g. "C1: Freq.:
    // 100.00M" and "   Lev.:-20.0dBmW".
    for (const auto& [name, text] : readouts) g.Label(name)->setText(QString::fromLatin1(text));
    PrintOptions.PrintCursor = 1;
    DisplayStateRecord& ds = DisplayState;
    // Rendering clamps these: (-5, 500) becomes (0, -50) and (2000000, -300) becomes (1000000,
    // -250).
    ds.Cursor1X = -5, ds.Cursor1Y = 500;         // left of the frame, above the range
    ds.Cursor2X = 2000000, ds.Cursor2Y = -300;   // right of the frame, below the range
  }
  void TearDown() override {
    delete FindGrafik();
    PageTest::TearDown();
  }
  // Only lines drawn with NotXorPen are kept: the two cursor lines and their two marks.
  static std::vector<DrawEntry> Inverted(const RecordingPageTarget& t) {
    std::vector<DrawEntry> out;
    for (const DrawEntry& e : t.surface.Of(DrawKind::Line))
      if (e.mode == PenMode::NotXorPen) out.push_back(e);
    return out;
  }
};

// Cursors outside the frame are drawn at its nearest edge and keep the clamped position; the
// lines are inverting, dashed for cursor 1 and dotted for cursor 2, with their marks right of
// the frame; the readout copies the plot window's texts.
TEST_F(CursorPageTest, CursorsAndReadoutPerTarget) {
  struct Case {
    Kind kind;
    double mark1;
    QString name1, name2;
    QStringList readout;
    double size;
  };
  // Printer and preview differ in cursor names, the first mark's x (1030000 against 1020000) and
  // the readout font size (8 against 3).
  const Case cases[] = {
      {Kind::Printer, 1030000, "C1", "C2",
       {"C1: Freq.: 100.00M", "   Lev.:-20.0dBmW", "C2: Freq.: 200.00M", "   Lev.:-35.5dBmW", "C1-C2: Freq.: 100.00M",
        "   Lev.:15.5dB"},
       8},
      {Kind::Preview, 1020000, "CA", "CB",
       {"Cursor 1: Freq.: 100.00M", "   Lev.:-20.0dBmW", "Cursor 2: Freq.: 200.00M", "   Lev.:-35.5dBmW",
        "Cursor 1-2: Freq.: 100.00M", "   Lev.:15.5dB"},
       3},
  };
  for (const Case& c : cases) {
    RecordingPageTarget t(c.kind);
    RenderPage(t);
    EXPECT_EQ(DisplayState.Cursor1X, 0);
    EXPECT_EQ(DisplayState.Cursor1Y, -50);
    EXPECT_EQ(DisplayState.Cursor2X, 1000000);
    EXPECT_EQ(DisplayState.Cursor2Y, -250);
    const auto lines = Inverted(t);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_TRUE(lines[0].ToString().startsWith("Line (0, -250)-(0, -50) colour 5 width 1 dash"));
    EXPECT_EQ(lines[1].x2, c.mark1);
    EXPECT_TRUE(lines[2].ToString().startsWith("Line (1000000, -250)-(1000000, -50) colour 2 width 1 dot"));
    EXPECT_EQ(lines[3].x2, 1010000);
    const DrawEntry mark1 = TextStarting(t, c.name1);
    EXPECT_EQ(mark1.x1, c.mark1);
    EXPECT_EQ(mark1.y1, -50);
    EXPECT_EQ(TextStarting(t, c.name2).x1, 1010000);

    const QStringList texts = t.surface.Texts();
    // The readout is the last six texts on the page, starting at x 1000 level with the frame's
    // top.
    EXPECT_EQ(texts.mid(texts.size() - 6), c.readout);
    const auto entries = t.surface.Of(DrawKind::Text);
    const DrawEntry& first = entries[entries.size() - 6];
    EXPECT_EQ(first.x1, 1000);
    EXPECT_EQ(first.y1, -50);
    EXPECT_EQ(first.font.size, c.size);
    EXPECT_EQ(platform::PaletteIndex(first.colour), 5);
    EXPECT_EQ(platform::PaletteIndex(entries[entries.size() - 3].colour), 2);
    EXPECT_EQ(platform::PaletteIndex(entries[entries.size() - 1].colour), 0);
    // After the cursors the pen is back to copy mode, solid and 1 wide.
    EXPECT_EQ(t.surface.DrawMode(), PenMode::CopyPen);
    EXPECT_EQ(t.surface.DrawStyle(), platform::LineStyle::Solid);
    EXPECT_EQ(t.surface.DrawWidth(), 1);
  }
}

// Colour off draws the cursors black; without the option nothing of them is drawn.
TEST_F(CursorPageTest, ColourOffAndOptionOff) {
  // With colour off all four inverting lines are still drawn, each in palette colour 0.
  PrintOptions.PrintColor = 0;
  RecordingPageTarget black(Kind::Printer);
  RenderPage(black);
  for (const DrawEntry& e : Inverted(black)) EXPECT_EQ(platform::PaletteIndex(e.colour), 0);
  EXPECT_EQ(Inverted(black).size(), 4u);

  PrintOptions.PrintCursor = 0;
  RecordingPageTarget none(Kind::Printer);
  RenderPage(none);
  EXPECT_TRUE(Inverted(none).empty());
  EXPECT_FALSE(none.surface.Texts().contains("C1"));
}
