#include "storage/settings_row.h"

#include <optional>
#include <string_view>

#include "core/blanks.h"
#include "core/records/records.h"
#include "platform/clock.h"
#include "platform/db/recordset.h"
#include "storage/value_into_field.h"

using platform::FieldType;

namespace {

using Value = std::function<QVariant()>;

// The stored value of a record field: a fixed-width text with its filling blanks.
template <typename T>
Value Of(const T& field) {
  return [&field] { return QVariant(field); };
}
template <int N>
Value Of(const FixedText<N>& field) {
  return [&field] { return QVariant(field.Padded()); };
}

Value Constant(const QVariant& value) {
  return [value] { return value; };
}

// A distance in whole metres; a value the Byte column cannot take leaves the column empty.
Value WholeMetres(const float& metres) {
  return [&metres] {
    const std::optional<uint8_t> whole = CByteChecked(metres);
    return whole ? QVariant(*whole) : QVariant();
  };
}

Value Now() {
  return [] { return QVariant(platform::CurrentClock().Now()); };
}

template <typename T>
SettingsRestore Into(T& field) {
  return {[&field](const QVariant& v) { return Converted(v, field).has_value(); },
          [&field](const QVariant& v) { Take(v, field); }};
}

// A distance kept in whole metres: the column is left empty where the distance has no room in it
// (WholeMetres of a measurement file; a result file's column refuses it), and such a file loads
// with no distance (0).
SettingsRestore IntoDistance(float& metres) {
  const auto empty = [](const QVariant& v) { return !v.isValid() || v.isNull(); };
  return {[&metres, empty](const QVariant& v) { return empty(v) || Converted(v, metres).has_value(); },
          [&metres, empty](const QVariant& v) {
            if (empty(v))
              metres = 0;
            else
              Take(v, metres);
          }};
}

// The notes without the blanks around them.
template <int N>
SettingsRestore IntoTrimmed(FixedText<N>& field) {
  return {[&field](const QVariant& v) { return Converted(v, field).has_value(); },
          [&field](const QVariant& v) {
            if (const std::optional<QString> text = Converted(v, field)) field = TrimBlanks(*text);
          }};
}

// The columns that say what the row is: the version of its file and the working mode it was
// measured in. A load asks for both before it reads the others.
constexpr const char* kVernr = "Vernr";
constexpr const char* kMode = "Mode";

// The columns that other writers than the first one set again.
constexpr const char* kGrafikMin = "grafikmin";
constexpr const char* kGrafikMax = "grafikmax";
constexpr const char* kNote = "note";
constexpr const char* kHeadline = "headline";

}  // namespace

const std::vector<SettingsColumn>& SettingsColumns() {
  AnalyzerSettingsRecord& as = AnalyzerSettings;
  CorrectionSetupRecord& cs = CorrectionSetup;
  DisplayStateRecord& ds = DisplayState;
  LimitSelectionRecord& ls = LimitSelection;
  TestDefinitionRecord& td = TestDefinition;
  TraceStoreRecord& ts = TraceStore;
  // name, type, size, measurement file, result file, restored into
  static const std::vector<SettingsColumn> columns = {
      {kVernr, FieldType::Short, 0, Constant(kMeasurementFileVersion), Constant(kResultFileVersion), {}},
      {"dat", FieldType::DateTime, 0, Now(), Now(), Into(ts.MeasureDate)},
      {"centerfreq", FieldType::Single, 0, Of(as.CenterFreq), Of(ds.StartFreq), Into(as.CenterFreq)},
      {"reflevel", FieldType::Single, 0, Of(as.RefLevel), Of(as.RefLevel), Into(as.RefLevel)},
      {"attenuator", FieldType::Single, 0, Of(as.Attenuator), Of(as.Attenuator), Into(as.Attenuator)},
      {"bandwith", FieldType::Short, 0, Of(as.RbwKHz), Of(as.RbwKHz), Into(as.RbwKHz)},
      {"videofilter", FieldType::Byte, 0, Of(as.VideoFilter), Constant(0), Into(as.VideoFilter)},
      {"span", FieldType::Short, 0, Of(as.Span), Constant(0), Into(as.Span)},
      {"unit", FieldType::Text, 20, Of(cs.UnitName), Of(cs.UnitName), Into(cs.UnitName)},
      {"correctionon", FieldType::Byte, 0, Of(cs.CorrectionOn), Of(cs.CorrectionOn), Into(cs.CorrectionOn)},
      {"configname", FieldType::Text, kNameWidth, Of(cs.ConfigName), Of(td.TestName), Into(cs.ConfigName)},
      {"readmode", FieldType::Byte, 0, Of(as.ReadMode), Constant(0), Into(as.ReadMode)},
      {"viewsample", FieldType::Byte, 0, Of(ds.ViewSample), Constant(0), Into(ds.ViewSample)},
      {"viewaverage", FieldType::Byte, 0, Of(ds.ViewAverage), Of(td.AverageOn), Into(ds.ViewAverage)},
      {"viewmaxhold", FieldType::Byte, 0, Of(ds.ViewMaxHold), Of(td.PeakOn), Into(ds.ViewMaxHold)},
      {"viewb", FieldType::Byte, 0, Of(ds.ViewB), Of(ds.ViewB), Into(ds.ViewB)},
      {"viewqpeak", FieldType::Byte, 0, Constant(0), Of(td.QuasiPeakOn), Into(ds.ViewQPeak)},
      {"viewlimitmax", FieldType::Byte, 0, Of(ds.ViewLimitMax), Of(ds.ViewLimitMax), Into(ds.ViewLimitMax)},
      {"viewlimitave", FieldType::Byte, 0, Of(ds.ViewLimitAve), Of(ds.ViewLimitAve), Into(ds.ViewLimitAve)},
      {"averagename", FieldType::Text, kNameWidth, Of(ls.AverageLimitName), Of(ls.AverageLimitName),
       Into(ls.AverageLimitName)},
      {"maxholdname", FieldType::Text, kNameWidth, Of(ls.MaxLimitName), Of(ls.MaxLimitName), Into(ls.MaxLimitName)},
      {"tgon", FieldType::Byte, 0, Of(as.TrackGenOn), Constant(0), Into(as.TrackGenOn)},
      {"tglevel", FieldType::Single, 0, Of(as.TrackGenLevel), Constant(0), Into(as.TrackGenLevel)},
      // a measurement: the analyzer's mode; a result file: the mode of the test it ran
      {kMode, FieldType::Byte, 0, Constant(kMeasModeAnalyzer),
       [] {
         return QVariant(TestDefinition.EmcMode == kEmcModeStepped ? kMeasModeStepped : kMeasModeSweepAndStep);
       },
       Into(ts.MeasMode)},
      {"viewab", FieldType::Byte, 0, Of(ds.ViewAB), Constant(0), Into(ds.ViewAB)},
      {"lmaxdist", FieldType::Byte, 0, WholeMetres(ls.MaxLimitDist), Of(ls.MaxLimitDist),
       IntoDistance(ls.MaxLimitDist)},
      {"lavedist", FieldType::Byte, 0, WholeMetres(ls.AverageLimitDist), Of(ls.AverageLimitDist),
       IntoDistance(ls.AverageLimitDist)},
      {"lmaxlog", FieldType::Boolean, 0, Of(ls.MaxLimitLog), Of(ls.MaxLimitLog), Into(ls.MaxLimitLog)},
      {"lavelog", FieldType::Boolean, 0, Of(ls.AverageLimitLog), Of(ls.AverageLimitLog), Into(ls.AverageLimitLog)},
      {"configdist", FieldType::Byte, 0, WholeMetres(cs.ConfigDist), Of(cs.ConfigDist), IntoDistance(cs.ConfigDist)},
      {kGrafikMin, FieldType::Short, 0, Of(ts.GrafikMin), Constant(0), Into(ts.GrafikMin)},
      {kGrafikMax, FieldType::Short, 0, Of(ts.GrafikMax), Constant(0), Into(ts.GrafikMax)},
      {kNote, FieldType::Memo, 0, Of(ts.Notes), Of(ts.Notes), IntoTrimmed(ts.Notes)},
      {kHeadline, FieldType::Text, kHeadlineWidth, Of(ts.Headline),
       [] { return QVariant(TrimBlanks(TestDefinition.TestName.Padded())); }, Into(ts.Headline)},
      {"Ambient", FieldType::Byte, 0, {}, Of(td.AmbientEnabled), Into(td.AmbientEnabled), true},
  };
  return columns;
}

const QList<platform::FieldDef>& SettingsTableColumns() {
  static const QList<platform::FieldDef> defs = [] {
    QList<platform::FieldDef> list;
    for (const SettingsColumn& c : SettingsColumns()) list.append({QString::fromLatin1(c.name), c.type, c.size});
    return list;
  }();
  return defs;
}

bool PutLevelRange(platform::Recordset& row) {
  return row.SetField(QString::fromLatin1(kGrafikMin), TraceStore.GrafikMin) &&
         row.SetField(QString::fromLatin1(kGrafikMax), TraceStore.GrafikMax);
}

bool PutNotes(platform::Recordset& row) {
  const TraceStoreRecord& ts = TraceStore;
  return row.SetField(QString::fromLatin1(kNote), ts.Notes.Padded()) &&
         row.SetField(QString::fromLatin1(kHeadline), ts.Headline.TrimmedRight().trimmed());
}

bool PutSettings(platform::Recordset& row, StoredFile kind) {
  bool ok = true;
  for (const SettingsColumn& c : SettingsColumns()) {
    const Value& value = kind == StoredFile::Measurement ? c.measurementValue : c.resultValue;
    if (!value) continue;
    const QVariant v = value();
    if (v.isValid() && !row.SetField(QString::fromLatin1(c.name), v)) ok = false;
  }
  return ok;
}

namespace {

// The version the row stores, when it is one of ours.
std::optional<StoredFile> VersionOf(const platform::Recordset& row) {
  const std::optional<double> version = NumberOf(row.Field(QString::fromLatin1(kVernr)));
  if (version == kMeasurementFileVersion) return StoredFile::Measurement;
  if (version == kResultFileVersion) return StoredFile::Result;
  return std::nullopt;
}

// Whether a load of a row of that version takes the column back.
bool Restores(const SettingsColumn& c, const std::optional<StoredFile>& version) {
  return c.restore.take && version && (*version == StoredFile::Result || !c.resultOnly);
}

// Whether a load of a row of that version reads the column's value: the working mode whatever
// the version, and the columns the version takes back.
bool ReadsValue(const SettingsColumn& c, const std::optional<StoredFile>& version) {
  return std::string_view(c.name) == kMode || Restores(c, version);
}

}  // namespace

QString SettingsRowFault(const platform::Recordset& row) {
  const auto said = [](const char* name, const char* what) {
    return QStringLiteral("Settings column %1 %2").arg(QString::fromLatin1(name), QString::fromLatin1(what));
  };
  if (row.FieldIndex(QString::fromLatin1(kVernr)) < 0) return said(kVernr, "is missing");
  const std::optional<StoredFile> version = VersionOf(row);
  for (const SettingsColumn& c : SettingsColumns()) {
    if (!ReadsValue(c, version)) continue;
    const QString name = QString::fromLatin1(c.name);
    if (row.FieldIndex(name) < 0) return said(c.name, "is missing");
    const QVariant value = row.Field(name);
    if (!c.restore.readable(value)) return said(c.name, value.isNull() ? "is empty" : "cannot be read");
  }
  return {};
}

void RestoreMeasMode(const platform::Recordset& row) {
  Take(row.Field(QString::fromLatin1(kMode)), TraceStore.MeasMode);
}

void RestoreSettings(const platform::Recordset& row) {
  const std::optional<StoredFile> version = VersionOf(row);
  for (const SettingsColumn& c : SettingsColumns())
    if (Restores(c, version)) c.restore.take(row.Field(QString::fromLatin1(c.name)));
}
