#include "storage/named_settings.h"

#include <cmath>
#include <optional>

#include "core/conversions.h"
#include "core/records/records.h"
#include "platform/db/recordset.h"
#include "storage/value_into_field.h"

namespace {

// A column of the current row into its record field (see storage/value_into_field.h).
template <typename T>
void Take(const platform::Recordset& rs, const char* column, T& field) {
  ::Take(rs.Field(QString::fromLatin1(column)), field);
}

}  // namespace

bool PutNamedSettings(platform::Recordset& rs, const QString& name) {
  bool ok = true;
  auto put = [&](const char* column, const QVariant& value) {
    if (!rs.SetField(QString::fromLatin1(column), value)) ok = false;
  };
  put("name", name);
  put("centerfreq", AnalyzerSettings.CenterFreq);
  put("reflevel", AnalyzerSettings.RefLevel);
  put("attenuator", AnalyzerSettings.Attenuator);
  put("bandwith", AnalyzerSettings.RbwKHz);
  put("videofilter", AnalyzerSettings.VideoFilter);
  put("span", AnalyzerSettings.Span);
  put("unit", CorrectionSetup.UnitName.Padded());
  put("correctionon", CorrectionSetup.CorrectionOn);
  put("configname", CorrectionSetup.ConfigName.Padded());
  put("readmode", AnalyzerSettings.ReadMode);
  put("viewsample", DisplayState.ViewSample);
  put("viewaverage", DisplayState.ViewAverage);
  put("viewmaxhold", DisplayState.ViewMaxHold);
  put("viewb", DisplayState.ViewB);
  put("viewab", DisplayState.ViewAB);
  put("viewlimitmax", DisplayState.ViewLimitMax);
  put("viewlimitave", DisplayState.ViewLimitAve);
  // Crossed against their names, as stored rows have always kept them.
  put("averagename", LimitSelection.MaxLimitNr);
  put("maxholdname", LimitSelection.AverageLimitNr);
  put("tgon", AnalyzerSettings.TrackGenOn);
  put("tglevel", AnalyzerSettings.TrackGenLevel);
  put("calc", AnalyzerSettings.CalcOn);
  return ok;
}

void TakeNamedSettings(const platform::Recordset& rs) {
  Take(rs, "centerfreq", AnalyzerSettings.CenterFreq);
  Take(rs, "reflevel", AnalyzerSettings.RefLevel);
  Take(rs, "attenuator", AnalyzerSettings.Attenuator);
  Take(rs, "bandwith", AnalyzerSettings.RbwKHz);
  Take(rs, "videofilter", AnalyzerSettings.VideoFilter);
  Take(rs, "span", AnalyzerSettings.Span);
  Take(rs, "unit", CorrectionSetup.UnitName);
  Take(rs, "correctionon", CorrectionSetup.CorrectionOn);
  Take(rs, "configname", CorrectionSetup.ConfigName);
  Take(rs, "readmode", AnalyzerSettings.ReadMode);
  Take(rs, "viewsample", DisplayState.ViewSample);
  Take(rs, "viewaverage", DisplayState.ViewAverage);
  Take(rs, "viewmaxhold", DisplayState.ViewMaxHold);
  Take(rs, "viewb", DisplayState.ViewB);
  Take(rs, "viewab", DisplayState.ViewAB);
  Take(rs, "viewlimitmax", DisplayState.ViewLimitMax);
  Take(rs, "viewlimitave", DisplayState.ViewLimitAve);
  Take(rs, "averagename", LimitSelection.MaxLimitNr);
  Take(rs, "maxholdname", LimitSelection.AverageLimitNr);
  Take(rs, "tgon", AnalyzerSettings.TrackGenOn);
  Take(rs, "tglevel", AnalyzerSettings.TrackGenLevel);
  Take(rs, "calc", AnalyzerSettings.CalcOn);
}
