#pragma once
#include <cstdint>
#include <memory>

#include "core/fixed_text.h"

namespace platform {
class Database;
class Recordset;
}  // namespace platform

// The main database, the measurement-file connections and the quasi-peak divisors.
// Whoever opens a connection or recordset into a field replaces (and so releases) the old one.
struct DatabaseStateRecord {
  FixedText<150> DatabasePath;  // ResetRecords: program folder + "/default.mdb"
  // Connections before recordsets, so that recordsets are released first.
  std::shared_ptr<platform::Database> MainDb;
  float DbVersion = 1;
  std::shared_ptr<platform::Database> ViewFileDb;  // read by the renderers and the EMC runs
  std::shared_ptr<platform::Database> MeasFileDb;  // the file writers and the loader
  std::shared_ptr<platform::Recordset> MeasFileRs;
  std::shared_ptr<platform::Recordset> ScratchRs;
  int16_t QpChargeBelow30 = 2;
  int16_t QpChargeAbove30 = 2;
  int16_t QpDischargeBelow30 = 320;
  int16_t QpDischargeAbove30 = 1100;
};

extern DatabaseStateRecord DatabaseState;

// DatabasePath without its filling blanks.
inline QString MainDatabasePath() { return DatabaseState.DatabasePath.TrimmedRight(); }
