/*
 * Checks the two plot cursors: their frequency and level readouts, their clamping into the plot
 * and the level range, their drawing as inverting lines that erase themselves, the hot zones for
 * catching and dragging them with the mouse, and the pointer shape over the plot. The fixture's
 * recording surface plot_ keeps every drawing call, and the last test draws on a real image to
 * compare bytes.
 */
#include <QCoreApplication>
#include <QMouseEvent>
#include <cmath>

#include "display/cursors.h"
#include "display/draw_spectrum.h"
#include "display_fixture.h"
#include "support/pixels.h"

using platform::DrawKind;
using platform::PenMode;

class CursorsTest : public DisplayTest {
 protected:
  QString Text(const char* label) const { return Grafik().Label(label)->text(); }
  // Cursors are drawn with the NotXorPen mode, so only those lines are picked out of the recorded
  // entries.
  std::vector<platform::DrawEntry> Inverted() const {
    std::vector<platform::DrawEntry> out;
    for (const auto& e : plot_->Entries())
      if (e.kind == DrawKind::Line && e.mode == PenMode::NotXorPen) out.push_back(e);
    return out;
  }
};

TEST_F(CursorsTest, ReadoutsWithoutDataShowDashesAndKeepTheLevel) {
  DisplayState.Cursor1X = 0;
  DisplayState.Cursor2X = 200000;
  DisplayState.Cursor1Level = 12.5f;
  // The start-up level range has its minimum of 1000 above its maximum of -1000, so levels read
  // "---". Cursor1Level keeps its value, and Cursor1Y is clamped to 1000.
  UpdateCursors();  // start-up range 1000 / -1000: no data
  EXPECT_EQ(Text("freqa"), QStringLiteral("0.0K"));
  EXPECT_EQ(Text("freqb"), QStringLiteral("200.00M"));
  EXPECT_EQ(Text("freqab"), QStringLiteral("200.00M"));
  EXPECT_EQ(Text("leva"), QStringLiteral("---"));
  EXPECT_EQ(Text("levb"), QStringLiteral("---"));
  EXPECT_EQ(Text("levab"), QStringLiteral("---"));
  EXPECT_FLOAT_EQ(DisplayState.Cursor1Level, 12.5f);
  EXPECT_EQ(DisplayState.Cursor1Y, 1000);  // clamped to the empty range
}

TEST_F(CursorsTest, ReadoutsOfFrequencyAndLevel) {
  TraceStore.GrafikMin = -250;
  TraceStore.GrafikMax = -20;
  CorrectionSetup.UnitOffset = 107;
  DisplayState.StopFreq = 1100;
  // 454545 / 1,000,000 * 1100 = 500.0 MHz. Frequencies of 1000 MHz and above are shown in G with
  // three decimals.
  DisplayState.Cursor1X = 454545;   // 500 MHz
  DisplayState.Cursor2X = 927273;   // 1020 MHz
  DisplayState.Cursor1Y = -100;
  DisplayState.Cursor2Y = -175;
  UpdateCursors();
  EXPECT_EQ(Text("freqa"), QStringLiteral("500.00M"));
  EXPECT_EQ(Text("freqb"), QStringLiteral("1.020G"));
  // A level unit is 0.4 dB: -100 * 0.4 + 107 = 67.0 and -175 * 0.4 + 107 = 37.0, so the difference
  // is 30.0.
  EXPECT_EQ(Text("leva"), QStringLiteral("67.0"));
  EXPECT_EQ(Text("levb"), QStringLiteral("37.0"));
  EXPECT_EQ(Text("levab"), QStringLiteral("30.0"));
  EXPECT_FLOAT_EQ(DisplayState.Cursor1Level, 67);
  EXPECT_NEAR(DisplayState.Cursor1Freq, 500, 0.001);
  // With cursor 1 now to the right of cursor 2, the level difference is still cursor 1's level
  // minus cursor 2's.
  DisplayState.Cursor1X = 945455;  // 1040 MHz
  DisplayState.Cursor2X = 454545;
  UpdateCursors();
  EXPECT_EQ(Text("freqb"), QStringLiteral("500.00M"));
  EXPECT_EQ(Text("levab"), QStringLiteral("30.0"));
}

TEST_F(CursorsTest, EqualLevelsDifferByZeroWithoutASign) {
  TraceStore.GrafikMin = -250;
  TraceStore.GrafikMax = -20;
  struct Case {
    int16_t y1, y2;
    double offset;
    const char* difference;
  };
  const Case cases[] = {
      {-101, -101, 107, "0.0"},    // the level held in single precision against the double one
      {-101, -101, 0, "0.0"},      {-57, -57, 107.3, "0.0"}, {-100, -101, 0, "0.4"},
      {-101, -100, 0, "-0.4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.y1 << " " << c.y2 << " " << c.offset);
    CorrectionSetup.UnitOffset = c.offset;
    DisplayState.Cursor1Y = c.y1;
    DisplayState.Cursor2Y = c.y2;
    UpdateCursors();
    EXPECT_EQ(Text("levab"), QString::fromLatin1(c.difference));
  }
}

TEST_F(CursorsTest, ClampsIntoThePlotAndTheLevelRange) {
  TraceStore.GrafikMin = -250;
  TraceStore.GrafikMax = -20;
  struct Case { int32_t x, y, clampedX, clampedY; } cases[] = {
      {-5, -300, 0, -250}, {1000001, 0, 1000000, -20}, {500000, -100, 500000, -100}};
  for (const Case& c : cases) {
    DisplayState.Cursor2X = c.x;
    DisplayState.Cursor2Y = c.y;
    UpdateCursors();
    EXPECT_EQ(DisplayState.Cursor2X, c.clampedX);
    EXPECT_EQ(DisplayState.Cursor2Y, c.clampedY);
    EXPECT_EQ(DisplayState.Cursor2XDrawn, c.clampedX);
  }
}

TEST_F(CursorsTest, FreshPlotDrawsOnlyThenEachUpdateErasesFirst) {
  TraceStore.GrafikMin = -250;
  TraceStore.GrafikMax = -20;
  DisplayState.Cursor1Y = -100;
  // On a fresh plot each cursor is drawn once, as a vertical and a horizontal line. Cursor 1 is
  // dashed in palette 5 at its default X of 100000, cursor 2 dotted in palette 2.
  UpdateCursors();
  auto lines = Inverted();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].style, platform::LineStyle::Dash);
  EXPECT_EQ(platform::PaletteIndex(lines[0].colour), 5);
  EXPECT_EQ(lines[2].style, platform::LineStyle::Dot);
  EXPECT_EQ(platform::PaletteIndex(lines[2].colour), 2);
  EXPECT_DOUBLE_EQ(lines[0].x1, 100000);
  EXPECT_DOUBLE_EQ(lines[1].y1, -100);
  EXPECT_EQ(DisplayState.PlotCleared, 0);

  plot_->Forget();
  DisplayState.Cursor1X = 300000;
  // After Forget, eight lines are recorded: for cursor 1, one pair erases it at 100000 and the
  // next draws it at 300000. Afterwards the pen is back to copy mode and solid lines.
  UpdateCursors();
  lines = Inverted();
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_DOUBLE_EQ(lines[0].x1, 100000);  // erased where it stood
  EXPECT_DOUBLE_EQ(lines[2].x1, 300000);
  EXPECT_EQ(plot_->DrawMode(), PenMode::CopyPen);
  EXPECT_EQ(plot_->DrawStyle(), platform::LineStyle::Solid);
}

TEST_F(CursorsTest, HotZonesAndDragging) {
  struct Near { double x; bool near; } zone[] = {
      {90000.5, false}, {90001, true}, {109999.9, true}, {110000, false}};
  for (const Near& n : zone) EXPECT_EQ(NearCursor(n.x, 100000), n.near) << n.x;

  TraceStore.GrafikMin = -250;
  TraceStore.GrafikMax = -20;
  // With no button held the pointer only shows where the zones are, and no drag starts.
  EXPECT_EQ(CursorMouseMove(0, 500000, -100), PlotPointer::Crosshair);
  EXPECT_EQ(CursorMouseMove(0, 105000, -100), PlotPointer::Pencil);
  EXPECT_EQ(DisplayState.CursorDrag, 0);
  // Pressed away from both cursors, then moved into a zone: caught.
  EXPECT_EQ(CursorMouseMove(1, 400000, -100), PlotPointer::Crosshair);
  // 195000.5 and -99.5 both round half to even, giving 195000 and -100.
  EXPECT_EQ(CursorMouseMove(1, 195000.5f, -99.5f), PlotPointer::Pencil);
  EXPECT_EQ(DisplayState.CursorDrag, 2);
  EXPECT_EQ(DisplayState.Cursor2X, 195000);  // halves to even
  EXPECT_EQ(DisplayState.Cursor2Y, -100);
  EXPECT_EQ(DisplayState.Cursor2XDrawn, 195000);
  // Dragged far from its zone, it stays caught, also across cursor 1's zone.
  CursorMouseMove(1, 600000, -50);
  CursorMouseMove(1, 100000, -50);
  EXPECT_EQ(DisplayState.Cursor2X, 100000);
  EXPECT_EQ(DisplayState.Cursor1X, 100000);
  // Right or both buttons end the drag and move nothing.
  CursorMouseMove(3, 700000, -50);
  EXPECT_EQ(DisplayState.CursorDrag, 0);
  EXPECT_EQ(DisplayState.Cursor2X, 100000);
  // Overlapping zones: cursor 1 wins.
  CursorMouseMove(1, 102500, -60);
  EXPECT_EQ(DisplayState.CursorDrag, 1);
  EXPECT_EQ(DisplayState.Cursor1X, 102500);
  // During a redraw the mouse changes nothing.
  DisplayState.Drawing = 1;
  EXPECT_EQ(CursorMouseMove(1, 800000, -60), PlotPointer::Unchanged);
  EXPECT_EQ(DisplayState.Cursor1X, 102500);
}

TEST_F(CursorsTest, PointerOverThePlotFollowsTheZones) {
  grafik& g = Grafik();
  g.Picture1_MouseMove(0, 0, 100000, 0);
  EXPECT_EQ(g.Picture1()->cursor().shape(), Qt::BitmapCursor);
  // In a zone the pointer becomes a bitmap cursor with its hot spot at (0, 31). Away from both
  // zones it becomes a cross.
  EXPECT_EQ(g.Picture1()->cursor().hotSpot(), QPoint(0, 31));
  g.Picture1_MouseMove(0, 0, 700000, 0);
  EXPECT_EQ(g.Picture1()->cursor().shape(), Qt::CrossCursor);
}

// The same zones reached as a user reaches them: pointer moves sent to the plot area go through
// the window's event filter, whose position is taken on the plot's own scale.
TEST_F(CursorsTest, PointerMovesOverThePlotAreaReachTheZones) {
  grafik& g = Grafik();
  DrawingArea* plot = g.Picture1();
  // Picks, among the pixel columns 1 to 999 (falling back to 0), the one whose user X lies nearest
  // to userX, then sends a move with no button at row 250.
  const auto move = [plot](double userX) {
    const platform::Surface& s = plot->Surface();
    int x = 0;
    for (int px = 1; px < 1000; ++px)
      if (std::abs(s.ToUserX(px) - userX) < std::abs(s.ToUserX(x) - userX)) x = px;
    const QPointF at(x, 250);
    QMouseEvent event(QEvent::MouseMove, at, plot->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(plot, &event);
  };
  move(100000);
  EXPECT_EQ(plot->cursor().shape(), Qt::BitmapCursor);
  move(700000);
  EXPECT_EQ(plot->cursor().shape(), Qt::CrossCursor);
}

// On the real backing image the inverting overlay is exact: taking a cursor away and putting
// it back gives the same bytes, and the picture under it comes back.
TEST(CursorsImage, InvertedCursorDrawnTwiceLeavesTheImageIdentical) {
  // Uses a real 300 x 200 backing image, so the pixels of the inverting overlay can be compared.
  grafik& g = PlotOnImage(QSize(300, 200));
  TraceStore.SampleTrace.fill(-100);
  DisplayState.Cursor1Y = -100;  // crosses the trace
  DrawSpectrum();
  const QImage with = g.Picture1()->Image()->Image().copy();

  DisplayState.Cursor1X = 600000;
  DisplayState.Cursor1Y = -200;
  UpdateCursors();
  EXPECT_FALSE(drawtest::SameBytes(with, g.Picture1()->Image()->Image()));
  // Moved off the trace, the cursor gives back the trace colour it crossed.
  const QImage& image = g.Picture1()->Image()->Image();
  // Counts green pixels in the trace's row and the rows above and below. Nearly the full width
  // must be green again once the cursor has left.
  const int row = static_cast<int>(std::lround(g.Picture1()->Surface().ToDeviceY(-100)));
  const QRgb green = platform::QBColor(2).rgb() & 0xFFFFFF;
  int greens = 0;
  for (int x = 0; x < image.width(); ++x)
    for (int dy = -1; dy <= 1; ++dy) greens += drawtest::At(image, x, row + dy) == green;
  EXPECT_GT(greens, image.width() - 5);

  DisplayState.Cursor1X = 100000;
  DisplayState.Cursor1Y = -100;
  UpdateCursors();
  // Inverting twice restores the pixels, so the cursor put back gives the exact image it had
  // before.
  EXPECT_TRUE(drawtest::SameBytes(with, g.Picture1()->Image()->Image()));
  // This test has no fixture, so it deletes its own window.
  delete FindGrafik();
}
