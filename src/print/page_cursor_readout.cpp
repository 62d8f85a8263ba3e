/*
 * Draws the two cursors onto the page and prints their readouts. PageCursorReadout switches the
 * surface to the cursor pen mode from BeginCursorLines, draws cursor 1 and then cursor 2, the
 * second dotted, and prints three text lines whose frequencies and levels are copied from the plot
 * window's labels through Readout. At the end it restores the saved mode, a width of 1 and solid
 * lines, so that later steps on the same surface draw as they did before.
 */
#include <QLabel>

#include "core/records/records.h"
#include "display/cursors.h"
#include "display/grafik.h"
#include "platform/draw/palette.h"
#include "platform/draw/surface.h"
#include "print/page_steps.h"
#include "print/page_target.h"

namespace {

// A readout text of the plot window as it shows it, without surrounding blanks; empty while the
// window is not open.
QString Readout(const char* label) {
  // Without an open plot window, or without a label of that name, the readout is an empty QString,
  // so the printed line shows only its prefix and unit.
  grafik* g = FindGrafik();
  QLabel* l = g ? g->Label(label) : nullptr;
  return l ? l->text().trimmed() : QString();
}

// Draws a vertical line at x over the frame's full height, a horizontal line at y from the frame's
// left edge out to markX, and prints the mark at the end of that line.
void Cursor(platform::Surface& s, int32_t x, int32_t y, double markX, const QString& mark, const QColor& colour) {
  s.Line(x, TraceStore.GrafikMin, x, TraceStore.GrafikMax, colour);
  s.Line(0, y, markX, y, colour);
  s.SetForeColor(colour);
  s.SetCurrentY(y);
  s.SetCurrentX(markX);
  s.PrintLine(mark);
}

}  // namespace

void PageCursorReadout(PageTarget& target, platform::Surface& s) {
  const bool printer = target.IsPrinter();
  DisplayStateRecord& ds = DisplayState;
  const platform::PenMode mode = BeginCursorLines(s);

  const QColor c1 = PageColour(5);
  const QColor c2 = PageColour(2);
  // Both marks stand right of the frame's 1,000,000 width; on paper cursor 1's mark at 1,030,000
  // clears cursor 2's mark at 1,010,000.
  Cursor(s, ds.Cursor1X, ds.Cursor1Y, printer ? 1030000 : 1020000, printer ? QStringLiteral("C1") : QStringLiteral("CA"), c1);
  // This is set only after cursor 1, so cursor 2 and everything after it stay dotted until the
  // style is reset at the end.
  s.SetDrawStyle(platform::LineStyle::Dot);
  Cursor(s, ds.Cursor2X, ds.Cursor2Y, 1010000, printer ? QStringLiteral("C2") : QStringLiteral("CB"), c2);

  s.SetFontSize(printer ? 8 : 3);
  const QString unit = CorrectionSetup.UnitName.TrimmedRight().trimmed();
  const struct {
    QColor colour;
    QString prefix;
    const char* frequency;
    const char* level;
    QString unit;
  } lines[] = {
      {c1, printer ? QStringLiteral("C1: Freq.: ") : QStringLiteral("Cursor 1: Freq.: "), "freqa", "leva", unit},
      {c2, printer ? QStringLiteral("C2: Freq.: ") : QStringLiteral("Cursor 2: Freq.: "), "freqb", "levb", unit},
      {platform::QBColor(0), printer ? QStringLiteral("C1-C2: Freq.: ") : QStringLiteral("Cursor 1-2: Freq.: "),
       "freqab", "levab", QStringLiteral("dB")},
  };
  s.SetCurrentY(TraceStore.GrafikMax);
  // Each item first prints its prefix and frequency without ending the line, then ends it with the
  // level and unit. Each cursor therefore takes one text line, and the difference line uses dB in
  // place of the unit.
  for (const auto& line : lines) {
    s.SetForeColor(line.colour);
    s.SetCurrentX(1000);
    s.Print(line.prefix + Readout(line.frequency));
    s.PrintLine(QStringLiteral("   Lev.:") + Readout(line.level) + line.unit);
  }
  s.SetDrawMode(mode);
  s.SetDrawWidth(1);
  s.SetDrawStyle(platform::LineStyle::Solid);
}
