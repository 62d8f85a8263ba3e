#include <QVariant>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "core/conversions.h"
#include "core/level_math.h"
#include "core/records/records.h"
#include "display/grafik.h"
#include "display/plot_axes.h"
#include "display/plot_primitives.h"
#include "display/render_stages.h"
#include "limits/definition_tables.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/draw/palette.h"

namespace {

constexpr int kCurvePieces = 50;

struct LimitPoint {
  float frequency;
  float level;  // dB relative to 1 mW
};

struct LimitLine {
  bool shown;
  int32_t number;            // line number in the main database
  const char* fileQuery;     // its points in a loaded file
  const char* fileFrequency;
  const char* fileLevel;
  bool logarithmic;  // defined over the logarithm of the frequency
  uint8_t colour;
};

std::optional<float> SingleOf(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return std::nullopt;
  bool ok = false;
  const double d = v.toDouble(&ok);
  if (!ok) return std::nullopt;
  return CSngChecked(d);
}

// The line's points in ascending frequency, read through ScratchRs; rows without a frequency
// or a level (a file's shorter line) are left out.
std::vector<LimitPoint> ReadPoints(const LimitLine& line) {
  DatabaseStateRecord& dbs = DatabaseState;
  auto rs = std::make_shared<platform::Recordset>();
  dbs.ScratchRs = rs;
  QString frequencyField = QStringLiteral("frequency");
  QString levelField = QStringLiteral("level_dbmw");
  bool open = false;
  if (TraceStore.FileMode == 1) {
    dbs.ViewFileDb = std::make_shared<platform::Database>();
    open = dbs.ViewFileDb->Open(TraceStore.MeasFilePath.TrimmedRight(), true) &&
           rs->Open(*dbs.ViewFileDb, QString::fromLatin1(line.fileQuery));
    frequencyField = QString::fromLatin1(line.fileFrequency);
    levelField = QString::fromLatin1(line.fileLevel);
  } else if (dbs.MainDb) {
    open = rs->Open(*dbs.MainDb, limits::PointsQuery(limits::LimitTables()),
                    {line.number});
  }
  std::vector<LimitPoint> points;
  if (!open) return points;
  for (bool row = rs->MoveFirst(); row; row = rs->MoveNext()) {
    const std::optional<float> f = SingleOf(rs->Field(frequencyField));
    const std::optional<float> l = SingleOf(rs->Field(levelField));
    if (f && l) points.push_back({*f, *l});
  }
  return points;
}

// The float32 nearest x; NaN (nothing drawn) beyond the float32 range.
float ToSingle(double x) {
  const std::optional<float> f = CSngChecked(x);
  return f ? *f : std::numeric_limits<float>::quiet_NaN();
}

// Level of the line between (f1, l1) and (f2, l2) at f: linear in frequency, or linear in its
// logarithm for a logarithmically defined line. Without a width to divide by it is l1.
float LevelAt(float f, float f1, float l1, float f2, float l2, bool logarithmic) {
  if (logarithmic) {
    const double g1 = Log10Clamped(static_cast<double>(f1));
    const double width = Log10Clamped(static_cast<double>(f2)) - g1;
    if (width != 0 && std::isfinite(width))
      return ToSingle(l1 + (static_cast<double>(l2) - l1) * (Log10Clamped(static_cast<double>(f)) - g1) / width);
  }
  const double width = static_cast<double>(f2) - f1;
  if (!(width != 0)) return l1;
  return ToSingle(l1 + (static_cast<double>(l2) - l1) * (static_cast<double>(f) - f1) / width);
}

// Notes a level in the pass's trackers.
void Track(RenderPass& pass, float level) {
  const std::optional<int16_t> t = FixIntChecked(static_cast<double>(level) * 2.5);
  if (!t) return;
  if (*t > pass.highestLimit) pass.highestLimit = *t;
  if (*t < pass.lowestLimit) pass.lowestLimit = *t;
}

void Segment(float fa, float la, float fb, float lb, uint8_t colour) {
  const std::optional<int16_t> ya = FixIntChecked(static_cast<double>(la) * 2.5);
  const std::optional<int16_t> yb = FixIntChecked(static_cast<double>(lb) * 2.5);
  if (ya && yb) DrawTraceSegment(fa, *ya, fb, *yb, colour);
}

// The part from (a, la) to (b, lb), curved where the line's interpolation differs from the axis.
void DrawPart(float a, float la, float b, float lb, const LimitLine& line) {
  const bool logAxis = DisplayState.LogAxis != 0;
  const bool straight = logAxis == line.logarithmic || b - a < 0.001f || la == lb;
  if (straight) {
    Segment(a, la, b, lb, line.colour);
    return;
  }
  const float s = (b - a) / kCurvePieces;
  for (int k = 0; k < kCurvePieces; ++k) {
    const float x = a + static_cast<float>(k) * s;
    const float x2 = x + s;
    Segment(x, LevelAt(x, a, la, b, lb, line.logarithmic), x2, LevelAt(x2, a, la, b, lb, line.logarithmic),
            line.colour);
  }
}

void SweepLine(const std::vector<LimitPoint>& points, const LimitLine& line, RenderPass& pass) {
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
    if (f1 <= start && f2 >= stop) a = start, b = stop;
    else if (f1 <= stop && f2 >= stop) a = f1, b = stop;
    else if (f1 >= start && f2 <= stop) a = f1, b = f2;
    else if (f1 <= start && f2 >= start) a = start, b = f2;
    else drawn = false;
    float next = l2;
    if (drawn) {
      const float la = a > f1 ? LevelAt(a, f1, l1, f2, l2, line.logarithmic) : l1;
      const float lb = b < f2 ? LevelAt(b, f1, l1, f2, l2, line.logarithmic) : l2;
      DrawPart(a, la, b, lb, line);
      if (b < f2) next = lb;
    }
    f1 = f2;
    l1 = next;
    Track(pass, l1);
  }
}

void ZeroSpanLine(const std::vector<LimitPoint>& points, const LimitLine& line, RenderPass& pass) {
  const float at = DisplayState.StartFreq;
  const LimitPoint* below = nullptr;
  const LimitPoint* above = nullptr;
  for (const LimitPoint& p : points) {
    if (p.frequency <= at) below = &p;
    if (!above && p.frequency >= at) above = &p;
  }
  if (!below || !above) return;
  const float level = at > below->frequency
                          ? LevelAt(at, below->frequency, below->level, above->frequency, above->level, line.logarithmic)
                          : below->level;
  const double y = static_cast<double>(level) * 2.5;
  Grafik().Picture1()->Surface().Line(0, y, kPlotWidth, y, platform::QBColor(line.colour));
  Track(pass, level);
}

void DrawLimitLine(const LimitLine& line, RenderPass& pass) {
  const std::vector<LimitPoint> points = ReadPoints(line);
  if (points.empty()) return;
  if (TraceStore.MeasMode > 0 || AnalyzerSettings.Span > 0) SweepLine(points, line, pass);
  else ZeroSpanLine(points, line, pass);
}

void Widen(RenderPass& pass) {
  TraceStoreRecord& ts = TraceStore;
  if (pass.lowestLimit < ts.GrafikMin) {
    ts.GrafikMin = pass.lowestLimit;
    pass.restart = true;
  }
  if (pass.highestLimit > ts.GrafikMax) {
    ts.GrafikMax = pass.highestLimit;
    pass.restart = true;
  }
}

}  // namespace

void DrawLimitLines(RenderPass& pass) {
  const DisplayStateRecord& ds = DisplayState;
  const LimitSelectionRecord& ls = LimitSelection;
  const LimitLine lines[] = {
      {ds.ViewLimitMax > 0, ls.MaxLimitNr, "select * from limitlines order by maxfreq", "maxfreq", "maxhold_dbmw",
       ls.MaxLimitLog != 0, 12},
      {ds.ViewLimitAve > 0, ls.AverageLimitNr, "select * from limitlines order by avefreq", "avefreq",
       "average_dbmw", ls.AverageLimitLog != 0, 9},
  };
  for (const LimitLine& line : lines) {
    // Without data there is no level range for a line to join.
    if (!line.shown || TraceStore.GrafikMin >= 1000) continue;
    DrawLimitLine(line, pass);
    Widen(pass);
    if (pass.restart) return;
  }
}
