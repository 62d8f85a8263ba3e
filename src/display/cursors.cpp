/*
 * Draws the two measuring crosshairs over the plot and fills their frequency and level readouts
 * from the shared DisplayState, TraceStore and CorrectionSetup records. UpdateCursors first calls
 * BeginCursorLines, which sets the inverting pen and clamps both cursors. It then draws each
 * crosshair again at its last drawn position, which erases it, draws it at the new position and
 * records that position in the Drawn fields. CursorMouseMove picks the cursor whose hot zone holds
 * the pointer, or the one being dragged, moves it while the left button is held and calls
 * UpdateCursors only when the position changed.
 */
#include "display/cursors.h"

#include <cmath>

#include "core/conversions.h"
#include "core/numbers.h"
#include "core/records/records.h"
#include "display/grafik.h"
#include "display/plot_axes.h"
#include "platform/draw/palette.h"

namespace {

// Half-width of a cursor's catch zone in plot x units: with the plot 0 to 1,000,000 wide, this is
// one percent either side of the cursor.
constexpr double kHotZone = 10000.0;

// The vertical line spans the level range and the horizontal one the whole plot width; in the
// inverting mode a second identical call removes both, which is how MoveCrosshair erases.
void DrawCrosshair(platform::Surface& s, int32_t x, int32_t y, int colour) {
  const QColor c = platform::QBColor(colour);
  s.Line(x, TraceStore.GrafikMin, x, TraceStore.GrafikMax, c);
  s.Line(0, y, kPlotWidth, y, c);
}

// Moves one cursor's lines: erases them where they stand (unless the plot is fresh) and draws
// them at the cursor's position.
void MoveCrosshair(platform::Surface& s, bool fresh, int32_t x, int32_t y, int32_t& xDrawn,
                   int32_t& yDrawn, int colour) {
  // On a fresh plot the old lines were wiped by the clear, so drawing them again would put them
  // back instead of erasing them.
  if (!fresh) DrawCrosshair(s, xDrawn, yDrawn, colour);
  DrawCrosshair(s, x, y, colour);
  // The Drawn fields must match what is on the surface, or the next erase would leave stray lines
  // behind.
  xDrawn = x;
  yDrawn = y;
}

// PositionFrequency can give NaN, infinity or a value of zero or below; the readouts then show 0
// instead.
float ReadoutFrequency(double x) {
  const float f = PositionFrequency(x);
  return std::isfinite(f) && f > 0 ? f : 0.0f;
}

void SetText(grafik& g, const char* label, const QString& text) {
  if (QLabel* l = g.Label(label)) l->setText(text);
}

void Clamp(int32_t& x, int32_t& y) {
  const TraceStoreRecord& ts = TraceStore;
  if (x < 0) x = 0;
  else if (x > kPlotWidth) x = static_cast<int32_t>(kPlotWidth);
  if (y < ts.GrafikMin) y = ts.GrafikMin;
  else if (y > ts.GrafikMax) y = ts.GrafikMax;
}

}  // namespace

// The previous mode is returned so UpdateCursors can put it back once both crosshairs are drawn.
platform::PenMode BeginCursorLines(platform::Surface& s) {
  const platform::PenMode mode = s.DrawMode();
  s.SetDrawMode(platform::PenMode::NotXorPen);
  s.SetDrawWidth(1);
  s.SetDrawStyle(platform::LineStyle::Dash);
  Clamp(DisplayState.Cursor1X, DisplayState.Cursor1Y);
  Clamp(DisplayState.Cursor2X, DisplayState.Cursor2Y);
  return mode;
}

void UpdateCursors() {
  DisplayStateRecord& ds = DisplayState;
  grafik& g = Grafik();
  platform::Surface& s = g.Picture1()->Surface();
  const platform::PenMode mode = BeginCursorLines(s);

  // PlotCleared is consumed here, so only the first update after it was set skips the erase.
  const bool fresh = ds.PlotCleared == 1;
  ds.PlotCleared = 0;
  MoveCrosshair(s, fresh, ds.Cursor1X, ds.Cursor1Y, ds.Cursor1XDrawn, ds.Cursor1YDrawn, 5);
  // Cursor 2 is drawn in dots, and it is also erased in dots, because lines in a different style
  // would not cancel its old ones.
  s.SetDrawStyle(platform::LineStyle::Dot);
  MoveCrosshair(s, fresh, ds.Cursor2X, ds.Cursor2Y, ds.Cursor2XDrawn, ds.Cursor2YDrawn, 2);
  s.SetDrawStyle(platform::LineStyle::Dash);

  const float f1 = ReadoutFrequency(ds.Cursor1X);
  const float f2 = ReadoutFrequency(ds.Cursor2X);
  // Only cursor 1's frequency is kept in the record; cursor 2's goes only to the readout.
  ds.Cursor1Freq = f1;
  SetText(g, "freqa", FrequencyLabel(f1));
  SetText(g, "freqb", FrequencyLabel(f2));
  SetText(g, "freqab", FrequencyLabel(std::fabs(f2 - f1)));

  const TraceStoreRecord& ts = TraceStore;
  // Without a level range there is no level to read, so all three level readouts show dashes.
  if (ts.GrafikMin >= ts.GrafikMax) {
    SetText(g, "leva", QStringLiteral("---"));
    SetText(g, "levb", QStringLiteral("---"));
    SetText(g, "levab", QStringLiteral("---"));
  } else {
    const double offset = CorrectionSetup.UnitOffset;
    // There are 2.5 plot units per level unit. For example, y = 250 with an offset of -107 reads
    // -7.0.
    ds.Cursor1Level = static_cast<float>(ds.Cursor1Y / 2.5 + offset);
    const double level2 = ds.Cursor2Y / 2.5 + offset;
    SetText(g, "leva", FormatNumber(ds.Cursor1Level, "###0.0"));
    SetText(g, "levb", FormatNumber(level2, "###0.0"));
    // The first level is kept in single precision: equal levels can differ by a hair, and a
    // difference that rounds to nothing reads "0.0", not "-0.0".
    double difference = static_cast<double>(ds.Cursor1Level) - level2;
    if (std::fabs(difference) < 0.05) difference = 0.0;
    SetText(g, "levab", FormatNumber(difference, "###0.0"));
  }

  // Restores what BeginCursorLines changed; the width and style go back to 1 and solid.
  s.SetDrawMode(mode);
  s.SetDrawWidth(1);
  s.SetDrawStyle(platform::LineStyle::Solid);
}

// The whole part is compared strictly. With a cursor at 500,000, x = 509,999.9 is inside the zone,
// and x = 510,000 is outside it.
bool NearCursor(double x, int32_t cursorX) {
  const double whole = std::floor(x);
  return whole > cursorX - kHotZone && whole < cursorX + kHotZone;
}

PlotPointer CursorMouseMove(int16_t button, float x, float y) {
  DisplayStateRecord& ds = DisplayState;
  // While a drawing is running the cursors are neither caught nor moved, and the pointer is kept
  // as it is.
  if (ds.Drawing == 1) return PlotPointer::Unchanged;
  // Any button state other than the left button alone ends a drag.
  if (button != 1) ds.CursorDrag = 0;
  int n = 0;
  // While cursor 2 is dragged, cursor 1 cannot take over where their zones overlap; otherwise
  // cursor 1 wins when both are near.
  if (ds.CursorDrag != 2 && (NearCursor(x, ds.Cursor1X) || ds.CursorDrag == 1)) n = 1;
  else if (NearCursor(x, ds.Cursor2X) || ds.CursorDrag == 2) n = 2;
  else return PlotPointer::Crosshair;

  // Without the left button the cursor is only hovered: the pointer turns into a pencil, but
  // nothing moves.
  if (button == 1) {
    ds.CursorDrag = static_cast<uint8_t>(n);
    int32_t& cx = n == 1 ? ds.Cursor1X : ds.Cursor2X;
    int32_t& cy = n == 1 ? ds.Cursor1Y : ds.Cursor2Y;
    const int32_t xDrawn = n == 1 ? ds.Cursor1XDrawn : ds.Cursor2XDrawn;
    const int32_t yDrawn = n == 1 ? ds.Cursor1YDrawn : ds.Cursor2YDrawn;
    // A coordinate that does not fit an int32 leaves that axis of the cursor where it was.
    const std::optional<int32_t> nx = CLngChecked(x);
    const std::optional<int32_t> ny = CLngChecked(y);
    if (nx) cx = *nx;
    if (ny) cy = *ny;
    // Redraws only when the cursor actually moved, since each update erases and draws both
    // crosshairs again.
    if (cx != xDrawn || cy != yDrawn) UpdateCursors();
  }
  return PlotPointer::Pencil;
}
