/*
 * Reads a limit line's points, either from the stored file on display or from the main database,
 * and turns them into drawable pieces between StartFreq and StopFreq. Levels between neighbouring
 * points are interpolated linearly in frequency or in its logarithm. DrawLimitSweep walks each
 * pair of consecutive points, clips the pair to the view, finds the levels at the cut ends through
 * LimitLevelAt, and passes the piece to DrawPart. DrawPart either sends one straight segment or
 * splits the piece into chords. Levels reach the caller's segment callback as counts of 2.5 per
 * dB, and ZeroSpanLimitLevel gives the single level at StartFreq instead.
 */
#include "display/limit_geometry.h"

#include <QVariant>
#include <cmath>
#include <limits>
#include <memory>

#include "core/conversions.h"
#include "core/level_math.h"
#include "core/main_database_tables.h"
#include "core/records/records.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "storage/displayed_file.h"
#include "storage/limit_line_row.h"
#include "storage/main_limit_points.h"

namespace {

// Empty for an invalid, null or non-numeric field, and for a value that CSngChecked rejects as not
// fitting a float; the caller then skips that row.
std::optional<float> SingleOf(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return std::nullopt;
  bool ok = false;
  const double d = v.toDouble(&ok);
  if (!ok) return std::nullopt;
  return CSngChecked(d);
}

// The float32 nearest x; NaN (nothing drawn) beyond the float32 range.
float ToSingle(double x) {
  const std::optional<float> f = CSngChecked(x);
  return f ? *f : std::numeric_limits<float>::quiet_NaN();
}

// Converts dB to the plot's count of 2.5 per dB: -10.3 dB gives -25.75, which truncates to -25 or
// rounds to -26. The result is empty when the count does not fit int16.
std::optional<int16_t> Count(float level, bool round) {
  const double y = static_cast<double>(level) * 2.5;
  return round ? CIntChecked(y) : FixIntChecked(y);
}

// A piece is dropped whole when either end's count does not fit, rather than being clamped.
void Piece(const LimitDrawing& d, float fa, float la, float fb, float lb, bool round) {
  const std::optional<int16_t> ya = Count(la, round);
  const std::optional<int16_t> yb = Count(lb, round);
  if (ya && yb) d.segment(fa, *ya, fb, *yb);
}

// The piece from (a, la) to (b, lb), in chords where the line's interpolation differs from the
// axis.
void DrawPart(float a, float la, float b, float lb, const LimitDrawing& d) {
  // When the axis (LogAxis nonzero) and the line use the same interpolation, a straight piece on
  // screen already follows the line.
  const bool logAxis = DisplayState.LogAxis != 0;
  // A piece under 0.001 MHz wide, or a flat piece, also needs no chords.
  const bool straight = logAxis == d.logarithmic || b - a < 0.001f || la == lb;
  if (straight || d.chords < 1) {
    Piece(d, a, la, b, lb, false);
    return;
  }
  // Chords are of equal frequency width, and each chord's ends are interpolated with the line's
  // own rule: 10 to 20 MHz with 50 chords gives s = 0.2 MHz.
  const float s = (b - a) / static_cast<float>(d.chords);
  for (int k = 0; k < d.chords; ++k) {
    const float x = a + static_cast<float>(k) * s;
    const float x2 = x + s;
    Piece(d, x, LimitLevelAt(x, a, la, b, lb, d.logarithmic), x2,
          LimitLevelAt(x2, a, la, b, lb, d.logarithmic), d.roundChords);
  }
}

}  // namespace

bool LimitLineIsLogarithmic(LimitLineKind line) {
  // The peak line follows MaxLimitLog and the average line follows AverageLimitLog.
  return (line == LimitLineKind::Peak ? LimitSelection.MaxLimitLog : LimitSelection.AverageLimitLog) != 0;
}

std::vector<definitions::DefinitionPoint> ReadLimitPoints(LimitLineKind line, QString* reason) {
  DatabaseStateRecord& dbs = DatabaseState;
  const bool peak = line == LimitLineKind::Peak;
  auto rs = std::make_shared<platform::Recordset>();
  // The recordset is kept in DatabaseState, so it stays alive after this returns until
  // FinishRedraw resets ScratchRs.
  dbs.ScratchRs = rs;
  std::vector<definitions::DefinitionPoint> points;
  if (TraceStore.FileMode == kFileModeStored) {
    // The file database is also kept in DatabaseState until FinishRedraw resets ViewFileDb.
    dbs.ViewFileDb = std::make_shared<platform::Database>();
    platform::Database& file = *dbs.ViewFileDb;
    QString error;
    std::optional<std::vector<LimitLineRow>> rows;
    if (file.Open(TraceStore.MeasFilePath.TrimmedRight(), true))
      rows = ReadFileLimitLine(file, line, &error);
    else
      error = file.LastError();
    // Success, or the open or read error, is reported as a read of the displayed file.
    NoteDisplayedFileRead(rows.has_value(), error);
    return rows ? PointsOfRowsWithLevel(*rows) : points;
  }
  const int32_t number = peak ? LimitSelection.MaxLimitNr : LimitSelection.AverageLimitNr;
  // On failure the result is empty, and reason, when given, receives why.
  if (!OpenMainLimitPoints(*rs, number, reason)) return points;
  for (bool row = rs->MoveFirst(); row; row = rs->MoveNext()) {
    const std::optional<float> f = SingleOf(rs->Field(main_columns::Frequency));
    const std::optional<float> l = SingleOf(rs->Field(main_columns::Level));
    // Rows missing either value are skipped without notice.
    if (f && l) points.push_back({*f, *l});
  }
  return points;
}

// On a logarithmic line the fraction is taken over log10 of the frequencies. Between 1 MHz at 0 dB
// and 100 MHz at 20 dB, 10 MHz lies halfway and gets 10 dB, where the linear rule would give about
// 1.8 dB.
float LimitLevelAt(float f, float f1, float l1, float f2, float l2, bool logarithmic) {
  if (logarithmic) {
    const double g1 = Log10Clamped(static_cast<double>(f1));
    const double width = Log10Clamped(static_cast<double>(f2)) - g1;
    // A zero or non-finite log width falls through to the linear rule below.
    if (width != 0 && std::isfinite(width))
      return ToSingle(l1 + (static_cast<double>(l2) - l1) * (Log10Clamped(static_cast<double>(f)) - g1) / width);
  }
  const double width = static_cast<double>(f2) - f1;
  // Equal frequencies give l1 instead of a division by zero.
  if (!(width != 0)) return l1;
  return ToSingle(l1 + (static_cast<double>(l2) - l1) * (static_cast<double>(f) - f1) / width);
}

void DrawLimitSweep(const std::vector<definitions::DefinitionPoint>& points, const LimitDrawing& drawing) {
  if (points.empty()) return;
  const float start = DisplayState.StartFreq;
  const float stop = DisplayState.StopFreq;
  float f1 = points.front().frequency;
  float l1 = points.front().level;
  for (size_t i = 1; i < points.size(); ++i) {
    const float f2 = points[i].frequency;
    const float l2 = points[i].level;
    float a = 0;
    float b = 0;
    bool drawn = true;
    // The four overlap cases, in order: the pair spans the whole view; it starts inside and
    // reaches stop; it lies inside; it starts before start and ends inside. A pair wholly outside
    // the view is skipped. With start 10, stop 20 and points (5, 0) and (15, 10), the fourth case
    // gives a = 10 with la = 5, and b = 15.
    if (f1 <= start && f2 >= stop) a = start, b = stop;
    else if (f1 <= stop && f2 >= stop) a = f1, b = stop;
    else if (f1 >= start && f2 <= stop) a = f1, b = f2;
    else if (f1 <= start && f2 >= start) a = start, b = f2;
    else drawn = false;
    float next = l2;
    if (drawn) {
      const float la = a > f1 ? LimitLevelAt(a, f1, l1, f2, l2, drawing.logarithmic) : l1;
      const float lb = b < f2 ? LimitLevelAt(b, f1, l1, f2, l2, drawing.logarithmic) : l2;
      DrawPart(a, la, b, lb, drawing);
      // When the piece was cut at stop, the next pair starts from the level at the cut, while f1
      // still moves on to f2.
      if (b < f2) next = lb;
    }
    f1 = f2;
    l1 = next;
    // track is told the carried level after each pair, whether or not the pair was drawn.
    if (drawing.track) drawing.track(l1);
  }
}

std::optional<float> ZeroSpanLimitLevel(const std::vector<definitions::DefinitionPoint>& points, bool logarithmic) {
  const float at = DisplayState.StartFreq;
  const definitions::DefinitionPoint* below = nullptr;
  const definitions::DefinitionPoint* above = nullptr;
  for (const definitions::DefinitionPoint& p : points) {
    // In the ascending order ReadLimitPoints gives, below ends as the last point at or below
    // StartFreq and above as the first point at or above it.
    if (p.frequency <= at) below = &p;
    if (!above && p.frequency >= at) above = &p;
  }
  if (!below || !above) return std::nullopt;
  // When StartFreq equals the point below, that point's level is returned without interpolation.
  if (!(at > below->frequency)) return below->level;
  return LimitLevelAt(at, below->frequency, below->level, above->frequency, above->level, logarithmic);
}
