#pragma once
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

// Measurement and result files for the display tests, made through the database layer with
// the three tables of the file format.
struct MeasurementRow {
  std::optional<double> frequency;
  std::optional<double> sample, average, maxhold, qpeak, memory, ambientH, ambientV;
};

// Creates the file with its tables Measurement, Limitlines and Settings and the given rows.
bool WriteMeasurementFile(const QString& path, const std::vector<MeasurementRow>& rows);
