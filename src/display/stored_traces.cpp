#include "display/stored_traces.h"

#include <QVariant>
#include <array>
#include <memory>

#include "core/conversions.h"
#include "core/records/records.h"
#include "display/grafik.h"
#include "display/plot_primitives.h"
#include "display/render_stages.h"
#include "display/time_text.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/draw/palette.h"

namespace {

// The level columns, in the order of the table below.
enum Column { kSample, kAverage, kMaxHold, kQPeak, kMemory, kAmbientH, kAmbientV, kColumns };

const std::array<QString, kColumns>& ColumnNames() {
  static const std::array<QString, kColumns> names = {
      QStringLiteral("sample_dbmw"), QStringLiteral("average_dbmw"),
      QStringLiteral("maxhold_dbmw"), QStringLiteral("qpeak_dbmw"),
      QStringLiteral("memory_dbmw"), QStringLiteral("ambient_h_dbmw"),
      QStringLiteral("ambient_v_dbmw")};
  return names;
}

struct StoredPoint {
  float frequency = 0;
  std::array<int16_t, kColumns> level{};
};

struct StoredTrace {
  Column column;
  bool shown;
  uint8_t colour;
  bool segmentLine;  // drawn as a line in segment drawing and zero-span drawing
};

std::array<StoredTrace, 5> LineTraces() {
  const DisplayStateRecord& ds = DisplayState;
  return {{{kSample, ds.ViewSample == 1, 2, true},
           {kAverage, ds.ViewAverage == 1, 9, true},
           {kMaxHold, ds.ViewMaxHold == 1, 12, true},
           {kQPeak, ds.ViewQPeak == 1, 5, true},
           {kMemory, ds.ViewB == 1 || ds.ViewAB == 1, 3, true}}};
}

// Reads the rows in order into running values: a field that is empty or whose level does not
// fit a LevelCount leaves the value of the row before.
class RowReader {
 public:
  // Each column is looked up once by name; the rows are read by column index.
  explicit RowReader(platform::Recordset& rs) : rs_(rs) {
    frequency_ = rs_.FieldIndex(QStringLiteral("frequency"));
    for (int c = 0; c < kColumns; ++c) columns_[size_t(c)] = rs_.FieldIndex(ColumnNames()[size_t(c)]);
  }

  // Reads the current row and moves on; false at the end.
  bool Next(StoredPoint& point) {
    if (rs_.Eof() || rs_.Position() < 0) return false;
    if (const std::optional<double> frequency = Number(frequency_)) {
      if (const std::optional<float> single = CSngChecked(*frequency)) running_.frequency = *single;
    }
    for (int c = 0; c < kColumns; ++c) {
      const std::optional<double> level = Number(columns_[size_t(c)]);
      if (!level) continue;
      if (const std::optional<int16_t> count = CIntChecked(*level * 2.5)) running_.level[size_t(c)] = *count;
    }
    rs_.MoveNext();
    point = running_;
    return true;
  }

 private:
  // A field's number; empty when the field is missing, empty or holds no number.
  std::optional<double> Number(int column) const {
    if (const std::optional<double> number = rs_.FieldNumber(column)) return number;
    const QVariant v = rs_.Field(column);  // text, or a foreign kind
    if (!v.isValid() || v.isNull()) return std::nullopt;
    bool ok = false;
    const double number = v.toDouble(&ok);
    if (!ok) return std::nullopt;
    return number;
  }

  platform::Recordset& rs_;
  int frequency_ = -1;  // -1: the file has no such column
  std::array<int, kColumns> columns_{};
  StoredPoint running_;
};

// Forms the point after P: the next row, or with thinning the next `group` rows (fewer at the
// end) with each level the group's highest and the frequency of its last row.
bool NextPoint(RowReader& rows, int group, StoredPoint& q) {
  if (!rows.Next(q)) return false;
  StoredPoint row;
  for (int i = 1; i < group && rows.Next(row); ++i) {
    q.frequency = row.frequency;
    for (int c = 0; c < kColumns; ++c) q.level[size_t(c)] = std::max(q.level[size_t(c)], row.level[size_t(c)]);
  }
  return true;
}

int GroupSize() {
  const DisplayStateRecord& ds = DisplayState;
  return ds.Economic == 1 && ds.DecimationFactor > 5 ? ds.DecimationFactor + 1 : 1;
}

void UpdateDecimationFactor(int64_t rows) {
  uint8_t factor = DisplayState.DecimationFactor;
  if (DecimationFactorFor(rows, factor)) DisplayState.DecimationFactor = factor;
}

void Segment(const StoredPoint& p, const StoredPoint& q, Column c, uint8_t colour) {
  DrawTraceSegment(p.frequency, p.level[c], q.frequency, q.level[c], colour);
}

void SegmentDrawing(platform::Recordset& rs) {
  UpdateDecimationFactor(rs.RecordCount());
  const int group = GroupSize();
  const std::array<StoredTrace, 5> traces = LineTraces();
  RowReader rows(rs);
  StoredPoint p;
  StoredPoint q;
  if (!rows.Next(p)) return;
  while (NextPoint(rows, group, q)) {
    for (const StoredTrace& t : traces) {
      if (t.shown) Segment(p, q, t.column, t.colour);
    }
    p = q;
  }
}

// The level above which a candidate's detector levels get a stick.
std::optional<int16_t> StickThreshold(const StoredPoint& p) {
  const DisplayStateRecord& ds = DisplayState;
  int threshold = -10000;
  if (ds.AmbientHorizontalOn == 1 && ds.AmbientCalcOn == 1) threshold = p.level[kAmbientH];
  if (ds.AmbientVerticalOn == 1 && ds.AmbientCalcOn == 1 && p.level[kAmbientV] > threshold)
    threshold = p.level[kAmbientV];
  if (ds.AmbientCalcOn == 1) {
    const std::optional<int16_t> margin = CIntChecked(2.5 * ds.AmbientMargin);
    if (!margin) return std::nullopt;
    threshold += *margin;
  }
  if (threshold < INT16_MIN || threshold > INT16_MAX) return std::nullopt;
  return static_cast<int16_t>(threshold);
}

void StickDrawing(platform::Recordset& rs) {
  UpdateDecimationFactor(rs.RecordCount());
  const DisplayStateRecord& ds = DisplayState;
  const int group = GroupSize();
  const bool memory = ds.ViewB == 1 || ds.ViewAB == 1;
  const bool ambient = ds.ViewAmbient == 1;
  const struct {
    Column column;
    bool shown;
    uint8_t colour;
  } sticks[] = {{kMaxHold, ds.ViewMaxHold == 1, 12},
                {kQPeak, ds.ViewQPeak == 1, 5},
                {kAverage, ds.ViewAverage == 1, 9}};
  RowReader rows(rs);
  StoredPoint p;
  StoredPoint q;
  if (!rows.Next(p)) return;
  for (;;) {
    const bool hasNext = NextPoint(rows, group, q);
    if (hasNext) {
      if (memory) Segment(p, q, kMemory, 3);
      if (ds.AmbientHorizontalOn == 1 && ambient) Segment(p, q, kAmbientH, 7);
      if (ds.AmbientVerticalOn == 1 && ambient) Segment(p, q, kAmbientV, 6);
    }
    const std::optional<int16_t> threshold = StickThreshold(p);
    if (threshold && p.level[kSample] > 0) {
      for (const auto& s : sticks) {
        const int16_t level = p.level[s.column];
        if (s.shown && level > *threshold)
          DrawLevelStick(p.frequency, TraceStore.GrafikMin, level, s.colour);
      }
    }
    if (!hasNext) break;
    p = q;
  }
}

void ZeroSpanDrawing(platform::Recordset& rs) {
  const int64_t count = rs.RecordCount();
  const std::array<StoredTrace, 5> traces = LineTraces();
  platform::Surface& plot = Grafik().Picture1()->Surface();
  RowReader rows(rs);
  StoredPoint a;
  StoredPoint b;
  if (!rows.Next(a)) return;
  for (int64_t j = 0; rows.Next(b); ++j) {
    const double xa = ZeroSpanRowPosition(j, count);
    const double xb = ZeroSpanRowPosition(j + 1, count);
    for (const StoredTrace& t : traces) {
      if (t.shown)
        plot.Line(xa, a.level[t.column], xb, b.level[t.column], platform::QBColor(t.colour));
    }
    a = b;
  }
}

}  // namespace

bool DecimationFactorFor(int64_t rows, uint8_t& factor) {
  const std::optional<uint8_t> f = CByteChecked(static_cast<double>(rows) / 500.0);
  if (!f) return false;
  factor = *f;
  return true;
}

double ZeroSpanRowPosition(int64_t j, int64_t rows) {
  if (rows <= 0) return 0;
  return static_cast<double>(j * 1000000) / static_cast<double>(rows);
}

void DrawStoredTraces() {
  grafik& g = Grafik();
  g.Command1()->setEnabled(false);
  g.Command2()->setEnabled(false);
  g.Command3()->setEnabled(false);
  g.setWindowTitle(QStringLiteral("Measure date: ") + GeneralDateText(TraceStore.MeasureDate));
  if (QLabel* memory = g.Label("Label4")) {
    memory->setText(TraceStore.MeasMode == 0 ? QStringLiteral("Mem B") : QStringLiteral("Sweep"));
    memory->repaint();
  }
  g.Picture1()->Surface().SetDrawWidth(1);

  DatabaseStateRecord& dbs = DatabaseState;
  dbs.ScratchRs.reset();
  dbs.ViewFileDb = std::make_shared<platform::Database>();
  if (!dbs.ViewFileDb->Open(TraceStore.MeasFilePath.Trimmed(), true)) return;
  dbs.ScratchRs = std::make_shared<platform::Recordset>();
  platform::Recordset& rs = *dbs.ScratchRs;
  if (!rs.Open(*dbs.ViewFileDb, QStringLiteral("select * from measurement order by frequency")))
    return;
  rs.MoveFirst();

  const uint8_t mode = TraceStore.MeasMode;
  if (mode == 1 || (mode != 2 && AnalyzerSettings.Span > 0)) SegmentDrawing(rs);
  else if (mode == 2) StickDrawing(rs);
  else ZeroSpanDrawing(rs);
}
