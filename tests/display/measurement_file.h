/*
 * Builds a measurement file on disk for the display tests. WriteMeasurementFile creates the
 * database and adds the Measurement, Limitlines and Settings tables. It then inserts one
 * Measurement row per MeasurementRow inside a single transaction. F turns a column name into a
 * FieldDef, and V turns an optional level into a QVariant. Any failing step returns false at once.
 */
#pragma once
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

#include "platform/db/database.h"

// Measurement and result files for the display tests, made through the database layer with
// the three tables of the file format.
struct MeasurementRow {
  std::optional<double> frequency;
  // Any field left unset is written as a null value, so a row may carry a frequency and no levels,
  // or levels and no frequency.
  std::optional<double> sample, average, maxhold, qpeak, memory, ambientH, ambientV;
};


// Creates the file with its tables Measurement, Limitlines and Settings and the given rows.

using platform::FieldDef;
using platform::FieldType;

namespace measurement_file_detail {

inline FieldDef F(const char* name, FieldType type, int width = 0) {
  return FieldDef{QString::fromLatin1(name), type, width};
}

// An empty optional gives a default-constructed QVariant, not 0, so an unset level stays
// distinguishable from a level of 0.
inline QVariant V(const std::optional<double>& v) { return v ? QVariant(*v) : QVariant(); }

}  // namespace measurement_file_detail

inline bool WriteMeasurementFile(const QString& path, const std::vector<MeasurementRow>& rows) {
  using namespace measurement_file_detail;
  platform::Database db;
  // If Create fails, the function returns false before any table exists.
  if (!db.Create(path)) return false;
  QList<FieldDef> measurement;
  // All fourteen Measurement columns are Single. The insert below fills only the first eight, so
  // the six H_ and V_ columns stay empty in every row.
  for (const char* name :
       {"Frequency", "Sample_dBmW", "Average_dBmW", "Maxhold_dBmW", "QPeak_dBmW", "memory_dBmW",
        "Ambient_H_dBmW", "Ambient_V_dBmW", "H_Average_dBmW", "H_Maxhold_dBmW", "H_QPeak_dBmW",
        "V_Average_dBmW", "V_Maxhold_dBmW", "V_QPeak_dBmW"})
    measurement << F(name, FieldType::Single);
  const QList<FieldDef> limits = {F("avefreq", FieldType::Single), F("Average_dBmW", FieldType::Single),
                                  F("maxfreq", FieldType::Single), F("Maxhold_dBmW", FieldType::Single)};
  const FieldType B = FieldType::Byte, S = FieldType::Short, G = FieldType::Single;
  const QList<FieldDef> settings = {
      F("Vernr", S), F("dat", FieldType::DateTime), F("centerfreq", G), F("reflevel", G),
      F("attenuator", G), F("bandwith", S), F("videofilter", B), F("span", S),
      F("unit", FieldType::Text, 20), F("correctionon", B), F("configname", FieldType::Text, 80),
      F("readmode", B), F("viewsample", B), F("viewaverage", B), F("viewmaxhold", B),
      F("viewb", B), F("viewqpeak", B), F("viewlimitmax", B), F("viewlimitave", B),
      F("averagename", FieldType::Text, 80), F("maxholdname", FieldType::Text, 80), F("tgon", B),
      F("tglevel", G), F("Mode", B), F("viewab", B), F("lmaxdist", B), F("lavedist", B),
      F("lmaxlog", FieldType::Boolean), F("lavelog", FieldType::Boolean), F("configdist", B),
      F("grafikmin", S), F("grafikmax", S), F("note", FieldType::Memo),
      F("headline", FieldType::Text, 80), F("Ambient", B)};
  // The tables are created in this order, and the first failure stops the rest. Limitlines and
  // Settings never receive rows.
  if (!db.CreateTable(QStringLiteral("Measurement"), measurement) ||
      !db.CreateTable(QStringLiteral("Limitlines"), limits) ||
      !db.CreateTable(QStringLiteral("Settings"), settings))
    return false;
  // All inserts share one transaction. A failing insert returns before Commit is reached, so t
  // ends without a commit.
  platform::Transaction t(db);
  for (const MeasurementRow& r : rows) {
    if (!db.Execute(QStringLiteral("insert into Measurement (Frequency, Sample_dBmW, Average_dBmW, "
                                   "Maxhold_dBmW, QPeak_dBmW, memory_dBmW, Ambient_H_dBmW, "
                                   "Ambient_V_dBmW) values (?, ?, ?, ?, ?, ?, ?, ?)"),
                    {V(r.frequency), V(r.sample), V(r.average), V(r.maxhold), V(r.qpeak),
                     V(r.memory), V(r.ambientH), V(r.ambientV)}))
      return false;
  }
  // The result is the commit's own result, so an empty rows vector still gives true when the
  // commit succeeds.
  return t.Commit();
}
