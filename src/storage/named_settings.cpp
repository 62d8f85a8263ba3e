/*
 * Copies the named analyzer, correction, display and limit settings between the shared records and
 * one row of the main database's settings table. PutNamedSettings fills a row the caller has
 * opened with Edit or AddNew and leaves Update or CancelUpdate to it. TakeNamedSettings reads the
 * current row back into the same fields, except the name. Each column pairs with the same field in
 * both functions, so a change to one must be made in the other.
 */
#include "storage/named_settings.h"

#include <cmath>
#include <optional>

#include "core/conversions.h"
#include "core/main_database_tables.h"
#include "core/records/records.h"
#include "platform/db/recordset.h"
#include "storage/value_into_field.h"

namespace sc = settings_columns;

namespace {

// A column of the current row into its record field (see storage/value_into_field.h).
template <typename T>
void Take(const platform::Recordset& rs, const QString& column, T& field) {
  ::Take(rs.Field(column), field);
}

}  // namespace

bool PutNamedSettings(platform::Recordset& rs, const QString& name) {
  bool ok = true;
  // Every column is tried even after one is refused, so ok only says whether any failed, and the
  // row keeps whatever values were accepted.
  auto put = [&](const QString& column, const QVariant& value) {
    if (!rs.SetField(column, value)) ok = false;
  };
  put(sc::Name, name);
  put(sc::CenterFreq, AnalyzerSettings.CenterFreq);
  put(sc::RefLevel, AnalyzerSettings.RefLevel);
  put(sc::Attenuator, AnalyzerSettings.Attenuator);
  put(sc::Bandwidth, AnalyzerSettings.RbwKHz);
  put(sc::VideoFilter, AnalyzerSettings.VideoFilter);
  put(sc::Span, AnalyzerSettings.Span);
  // Fixed-width texts are stored with their filling blanks, as Padded gives them.
  put(sc::Unit, CorrectionSetup.UnitName.Padded());
  put(sc::CorrectionOn, CorrectionSetup.CorrectionOn);
  put(sc::ConfigName, CorrectionSetup.ConfigName.Padded());
  put(sc::ReadMode, AnalyzerSettings.ReadMode);
  put(sc::ViewSample, DisplayState.ViewSample);
  put(sc::ViewAverage, DisplayState.ViewAverage);
  put(sc::ViewMaxHold, DisplayState.ViewMaxHold);
  put(sc::ViewB, DisplayState.ViewB);
  put(sc::ViewAB, DisplayState.ViewAB);
  put(sc::ViewLimitMax, DisplayState.ViewLimitMax);
  put(sc::ViewLimitAve, DisplayState.ViewLimitAve);
  // Crossed against their names (see settings_columns), as stored rows have always kept them.
  put(sc::AverageName, LimitSelection.MaxLimitNr);
  put(sc::MaxHoldName, LimitSelection.AverageLimitNr);
  put(sc::TrackGenOn, AnalyzerSettings.TrackGenOn);
  put(sc::TrackGenLevel, AnalyzerSettings.TrackGenLevel);
  put(sc::Calc, AnalyzerSettings.CalcOn);
  return ok;
}

void TakeNamedSettings(const platform::Recordset& rs) {
  // A column that is empty or does not fit leaves its field as it was, so a partly readable row
  // restores only the columns it can.
  Take(rs, sc::CenterFreq, AnalyzerSettings.CenterFreq);
  Take(rs, sc::RefLevel, AnalyzerSettings.RefLevel);
  Take(rs, sc::Attenuator, AnalyzerSettings.Attenuator);
  Take(rs, sc::Bandwidth, AnalyzerSettings.RbwKHz);
  Take(rs, sc::VideoFilter, AnalyzerSettings.VideoFilter);
  Take(rs, sc::Span, AnalyzerSettings.Span);
  Take(rs, sc::Unit, CorrectionSetup.UnitName);
  Take(rs, sc::CorrectionOn, CorrectionSetup.CorrectionOn);
  Take(rs, sc::ConfigName, CorrectionSetup.ConfigName);
  Take(rs, sc::ReadMode, AnalyzerSettings.ReadMode);
  Take(rs, sc::ViewSample, DisplayState.ViewSample);
  Take(rs, sc::ViewAverage, DisplayState.ViewAverage);
  Take(rs, sc::ViewMaxHold, DisplayState.ViewMaxHold);
  Take(rs, sc::ViewB, DisplayState.ViewB);
  Take(rs, sc::ViewAB, DisplayState.ViewAB);
  Take(rs, sc::ViewLimitMax, DisplayState.ViewLimitMax);
  Take(rs, sc::ViewLimitAve, DisplayState.ViewLimitAve);
  // Crossed the same way as the write, so each saved number comes back into the field it was taken
  // from.
  Take(rs, sc::AverageName, LimitSelection.MaxLimitNr);
  Take(rs, sc::MaxHoldName, LimitSelection.AverageLimitNr);
  Take(rs, sc::TrackGenOn, AnalyzerSettings.TrackGenOn);
  Take(rs, sc::TrackGenLevel, AnalyzerSettings.TrackGenLevel);
  Take(rs, sc::Calc, AnalyzerSettings.CalcOn);
}
