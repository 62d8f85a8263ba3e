/*
 * Checks the recording surface, which logs each accepted call together with the pen state in force
 * and the coordinates in user units. Dump renders the log as text, Of and Texts filter it,
 * AfterLastClear returns what came after the last Cls, and Forget empties it.
 */
#include "platform/draw/palette.h"
#include "platform/draw/recording_surface.h"

#include <gtest/gtest.h>

using platform::DrawKind;
using platform::LineStyle;
using platform::PenMode;
using platform::QBColor;
using platform::RecordingSurface;

TEST(RecordingSurface, RecordsEveryCallWithItsStateInUserUnits) {
  RecordingSurface s;
  s.Scale(0, -20, 1000000, -230);
  // Cls is logged with colour 15, the white background.
  s.Cls();
  s.SetDrawWidth(2);
  // The -50.5 stays unrounded because entries keep user units, not pixels.
  s.Line(0, -50, 1000000, -50.5, QBColor(7));
  s.SetDrawWidth(1);
  s.SetDrawMode(PenMode::NotXorPen);
  s.SetDrawStyle(LineStyle::Dash);
  s.Line(100000, -250, 100000, -20, QBColor(5));
  s.SetDrawMode(PenMode::CopyPen);
  s.SetDrawStyle(LineStyle::Solid);
  s.FilledBox(1, -30, 2, -40, QBColor(12));
  s.Box(3, -30, 4, -40, QBColor(9));
  // A PSet entry carries width and mode but no dash style.
  s.PSet(5, -60, QBColor(3));
  s.SetForeColor(QBColor(5));
  s.SetFontName(QStringLiteral("Courier New"));
  s.SetFontSize(3);
  s.SetFontBold(true);
  s.SetCurrent(1000, 10);
  s.Print(QStringLiteral("Zerospan / Freq: 100.00M"));
  // A NaN coordinate is refused, so the Dump below ends at the Print.
  s.Line(0, std::numeric_limits<double>::quiet_NaN(), 1, 1, QBColor(0));  // refused: not recorded

  const QString expected = QStringLiteral(
      "Scale left 0 top -20 width 1000000 height -230\n"
      "Cls colour 15\n"
      "Line (0, -50)-(1000000, -50.5) colour 7 width 2 solid copy\n"
      "Line (100000, -250)-(100000, -20) colour 5 width 1 dash not-xor\n"
      "FilledBox (1, -30)-(2, -40) colour 12 width 1 solid copy\n"
      "Box (3, -30)-(4, -40) colour 9 width 1 solid copy\n"
      "PSet (5, -60) colour 3 width 1 copy\n"
      "Print (1000, 10) \"Zerospan / Freq: 100.00M\" colour 5 font \"Courier New\" 3 bold");
  // Each entry shows the width, style and mode set before its call, e.g. the second Line takes
  // width 1, dash and not-xor.
  EXPECT_EQ(s.Dump(), expected);

  // The Print is also colour 5 but is not a Line, so only the dashed line matches.
  const auto dashed = s.Of(DrawKind::Line, QBColor(5));
  ASSERT_EQ(dashed.size(), 1u);
  EXPECT_EQ(dashed[0].style, LineStyle::Dash);
  EXPECT_EQ(dashed[0].mode, PenMode::NotXorPen);
  EXPECT_DOUBLE_EQ(dashed[0].y2, -20);
  // With no colour given, both Line entries match.
  EXPECT_EQ(s.Of(DrawKind::Line).size(), 2u);
  EXPECT_EQ(s.Texts(), QStringList{QStringLiteral("Zerospan / Freq: 100.00M")});
}

// A renderer that starts again clears first; only the last pass is what the picture shows.
TEST(RecordingSurface, AfterLastClearIsThePictureShownNow) {
  RecordingSurface s;
  s.Line(0, 0, 1, 1, QBColor(7));
  EXPECT_EQ(s.AfterLastClear().size(), 1u);
  s.Cls();
  s.Line(0, 0, 2, 2, QBColor(7));
  s.Line(0, 0, 3, 3, QBColor(8));
  // Only the two lines after the Cls count; the first line and the Cls itself drop out.
  const auto now = s.AfterLastClear();
  ASSERT_EQ(now.size(), 2u);
  EXPECT_DOUBLE_EQ(now[0].x2, 2);
  // Forget drops every entry, including those before the last Cls.
  s.Forget();
  EXPECT_TRUE(s.Entries().empty());
}
