#include "link/loss_correction.h"

#include <QString>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <memory>
#include <vector>

#include "core/main_database_tables.h"
#include "core/records/correction_cache.h"
#include "core/records/correction_setup.h"
#include "platform/db/recordset.h"

namespace {

struct TablePoint {
  float freq = 0;
  float level = 0;
  bool levelKnown = true;  // a null level cannot be read
};

// The points of one device's recordset, by ascending frequency (ties in row order), taken once
// per recordset so that each lookup is a binary search instead of a scan of the rows.
struct DevicePoints {
  const platform::Recordset* sourceAddress = nullptr;
  std::weak_ptr<platform::Recordset> source;
  int rows = -1;
  std::vector<TablePoint> points;
};

std::array<DevicePoints, 5> devicePoints;

const std::vector<TablePoint>& PointsOf(DevicePoints& cache, const std::shared_ptr<platform::Recordset>& rs) {
  const int rows = rs && rs->IsOpen() ? rs->RecordCount() : 0;
  // While the weak reference has not expired, the same address is the same recordset.
  if (rs && cache.sourceAddress == rs.get() && !cache.source.expired() && cache.rows == rows) return cache.points;
  cache.sourceAddress = rs.get();
  cache.source = rs;
  cache.rows = rows;
  cache.points.clear();
  const int freqColumn = rows > 0 ? rs->FieldIndex(main_columns::Frequency) : -1;
  const int levelColumn = rows > 0 ? rs->FieldIndex(main_columns::Level) : -1;
  for (int row = 0; row < rows; ++row) {
    const QVariant freq = rs->Value(row, freqColumn);
    if (freq.isNull() || !freq.isValid()) continue;  // a row without a frequency is never found
    bool ok = false;
    const float f = freq.toFloat(&ok);
    if (!ok || !std::isfinite(f)) continue;
    const QVariant level = rs->Value(row, levelColumn);
    TablePoint point{f, 0, false};
    if (level.isValid() && !level.isNull()) point.level = level.toFloat(&point.levelKnown);
    // A level that is no finite number (NaN, infinity) is no point: the line runs between its
    // neighbours, as an empty limit level is left out of the limit line.
    if (point.levelKnown && !std::isfinite(point.level)) continue;
    cache.points.push_back(point);
  }
  std::stable_sort(cache.points.begin(), cache.points.end(),
                   [](const TablePoint& a, const TablePoint& b) { return a.freq < b.freq; });
  return cache.points;
}

// The frequency as a search criterion writes it: at most seven significant digits, compared
// with the table's float32 frequencies.
float CriterionFrequency(float f) {
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, static_cast<double>(f), std::chars_format::general, 7);
  float value = f;
  std::from_chars(text, written.ptr, value);
  return value;
}

// Linear interpolation on a segment; FreqLo < FreqHi.
double Interpolate(const LosSegment& s, float f) {
  const float t = static_cast<float>((static_cast<double>(f) - s.FreqLo) / (static_cast<double>(s.FreqHi) - s.FreqLo));
  return s.LevelLo + (static_cast<double>(s.LevelHi) - s.LevelLo) * t;
}

// The device's value at f, or 0 when it contributes nothing.
double DeviceValue(const std::vector<TablePoint>& points, LosSegment& s, float f) {
  // The cached segment serves only frequencies inside it; anything else is looked up again.
  if (s.FreqLo <= f && f < s.FreqHi) return Interpolate(s, f);
  const float key = CriterionFrequency(f);
  const auto byFreq = [](const TablePoint& p, float v) { return p.freq < v; };
  const auto firstNotBelow = std::lower_bound(points.begin(), points.end(), key, byFreq);
  auto firstAbove = firstNotBelow;
  while (firstAbove != points.end() && firstAbove->freq == key) ++firstAbove;
  if (firstAbove != firstNotBelow) {  // on a table point: the last row of that frequency
    const TablePoint& on = *(firstAbove - 1);
    return on.levelKnown ? on.level : 0.0;
  }
  if (firstNotBelow == points.begin()) return 0;  // below the first point
  const TablePoint& below = *(firstNotBelow - 1);
  if (!below.levelKnown) return 0;
  s.FreqLo = below.freq;
  s.LevelLo = below.level;
  if (firstAbove == points.end()) return 0;  // above the last point; FreqHi stays
  if (!firstAbove->levelKnown) return 0;
  s.FreqHi = firstAbove->freq;
  s.LevelHi = firstAbove->level;
  return Interpolate(s, f);
}

}  // namespace

void ResetLossSegments() {
  for (LosSegment* s : {&CorrectionCache.LosSegA, &CorrectionCache.LosSegB, &CorrectionCache.LosSegC,
                        &CorrectionCache.LosSegD, &CorrectionCache.LosSegE}) {
    s->FreqHi = 0;
  }
}

void CalcLossCorrection(float freqMHz) {
  CorrectionCacheRecord& c = CorrectionCache;
  c.LossCorrection = 0;
  if (CorrectionSetup.CorrectionOn == 0 || !(freqMHz >= 0)) return;
  if (c.TraceSlot == 2) return;
  struct Device {
    int32_t number;
    const std::shared_ptr<platform::Recordset>& rs;
    LosSegment& segment;
  };
  const std::array<Device, 5> devices = {{
      {CorrectionSetup.DeviceA, c.DeviceARs, c.LosSegA},
      {CorrectionSetup.DeviceB, c.DeviceBRs, c.LosSegB},
      {CorrectionSetup.DeviceC, c.DeviceCRs, c.LosSegC},
      {CorrectionSetup.DeviceD, c.DeviceDRs, c.LosSegD},
      {CorrectionSetup.DeviceE, c.DeviceERs, c.LosSegE},
  }};
  float sum = 0;
  for (size_t d = 0; d < devices.size(); ++d) {
    const Device& device = devices[d];
    if (device.number < 1) continue;
    const double value = DeviceValue(PointsOf(devicePoints[d], device.rs), device.segment, freqMHz);
    if (std::isfinite(value)) sum = static_cast<float>(sum + value);
  }
  c.LossCorrection = sum;
}
