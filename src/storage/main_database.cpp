/*
 * Opens the main database, checks its version table, reads four quasi-peak divisors from the qpeak
 * table into DatabaseState, and lets the user pick another file when the check fails.
 * OpenMainDatabase runs CheckMainDatabase, which replaces MainDb only after the new file has
 * opened, then reads the highest stored version. A version below kLowestDbVersion is Rejected, and
 * SelectDatabase repeats its file dialog until a check ends otherwise. ScratchRs holds each
 * recordset while it is read and is reset on every return path of the check.
 */
#include "storage/main_database.h"

#include <QDir>
#include <cmath>
#include <memory>

#include "core/busy.h"
#include "core/conversions.h"
#include "core/main_database_tables.h"
#include "core/numbers.h"
#include "core/records/records.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/program_folder.h"
#include "platform/ui/prompts.h"
#include "storage/value_into_field.h"

namespace {

const QString kInitTitle = QStringLiteral("Init Database");
const QString kSelectTitle = QStringLiteral("Select Database");
const QString kTwoReturns = QStringLiteral("\r\r");

// Accepted means the version passed, perhaps with a warning. Unusable means the file or its
// version table could not be read. Rejected means the version is below kLowestDbVersion.
enum class CheckOutcome { Accepted, Unusable, Rejected };

// Twice the magnitude of the constant's whole part. A constant that is missing, not a number
// or too large leaves the divisor; one whose divisor would be 0 (nothing to divide by) gives
// the default divisor.
void ReadDivisor(const platform::Recordset& rs, const QString& field, int16_t defaultDivisor, int16_t& divisor) {
  const std::optional<double> constant = NumberOf(rs.Field(field));
  if (!constant) return;
  // For example, -7.6 gives trunc(7.6) * 2 = 14, 0.4 gives 0 and so the default, and 17000 gives
  // 34000, which is over 32767 and leaves the divisor unchanged.
  const double doubled = std::trunc(std::fabs(*constant)) * 2.0;
  if (doubled > 32767.0) return;
  divisor = doubled < 1.0 ? defaultDivisor : static_cast<int16_t>(doubled);
}

void ReadQuasiPeakDivisors() {
  auto rs = std::make_shared<platform::Recordset>();
  DatabaseState.ScratchRs = rs;
  // Only the first row is read. An unreadable or empty qpeak table keeps all four divisors as they
  // were.
  if (!rs->Open(*DatabaseState.MainDb, QStringLiteral("select * from %1").arg(main_tables::QPeak)) || rs->Eof()) return;
  // A default-constructed record supplies the fallback for a constant whose doubled whole part is
  // below 1.
  const DatabaseStateRecord defaults;
  ReadDivisor(*rs, qpeak_columns::ChargeBelow30, defaults.QpChargeBelow30, DatabaseState.QpChargeBelow30);
  ReadDivisor(*rs, qpeak_columns::ChargeAbove30, defaults.QpChargeAbove30, DatabaseState.QpChargeAbove30);
  ReadDivisor(*rs, qpeak_columns::DischargeBelow30, defaults.QpDischargeBelow30, DatabaseState.QpDischargeBelow30);
  ReadDivisor(*rs, qpeak_columns::DischargeAbove30, defaults.QpDischargeAbove30, DatabaseState.QpDischargeAbove30);
}

// The text differs by role, and the outcome is always Unusable so callers can return it directly.
CheckOutcome ReportUnusable(MainDatabaseRole role) {
  const QString path = DatabaseState.DatabasePath.TrimmedRight();
  const QString text = role == MainDatabaseRole::StartUp
                           ? QStringLiteral("Database defekt or not found ") + kTwoReturns + path
                           : QStringLiteral("Database defekt or a wrong format") + kTwoReturns + path;
  platform::MsgBox(text, platform::MsgBoxButtons::Ok, kInitTitle);
  return CheckOutcome::Unusable;
}

// Opens DatabasePath, checks its version and reads qpeak, with the messages of the check.
// A file that does not open leaves the current connection in place.
CheckOutcome CheckMainDatabase(MainDatabaseRole role) {
  auto database = std::make_shared<platform::Database>();
  if (!database->Open(MainDatabasePath())) {
    DatabaseState.ScratchRs.reset();
    return ReportUnusable(role);
  }
  // The old scratch recordset is dropped before MainDb changes, so none is left on the previous
  // database.
  DatabaseState.ScratchRs.reset();
  DatabaseState.MainDb = database;

  auto rs = std::make_shared<platform::Recordset>();
  DatabaseState.ScratchRs = rs;
  const QString versions =
      QStringLiteral("select * from %1 order by %2").arg(main_tables::Version, main_columns::VersionNumber);
  if (!rs->Open(*database, versions) || rs->Eof()) {
    DatabaseState.ScratchRs.reset();
    return ReportUnusable(role);
  }
  // Rows come in ascending version order, so the last row holds the highest version.
  rs->MoveLast();
  // A version that is not a number, or is outside the float range, keeps whatever DbVersion
  // already held.
  if (const std::optional<double> version = NumberOf(rs->Field(main_columns::VersionNumber))) {
    if (const std::optional<float> single = CSngChecked(*version)) DatabaseState.DbVersion = *single;
  }

  const float version = DatabaseState.DbVersion;
  // For example, 0.9 is rejected, 1.0 is accepted with the warning below, and 1.1 is accepted
  // silently.
  if (version < kLowestDbVersion) {
    platform::MsgBox(QStringLiteral("Wrong Database-Version: ") + FormatNumber(version, "0.00") + kTwoReturns +
                         QStringLiteral("Aktuel: ") + FormatNumber(kCurrentDbVersion, "0.00"),
                     platform::MsgBoxButtons::Ok, kInitTitle);
    DatabaseState.ScratchRs.reset();
    return CheckOutcome::Rejected;
  }
  if (version < kCurrentDbVersion) {
    platform::MsgBox(QStringLiteral("Please use the actual Database-Version: ") +
                         FormatNumber(kCurrentDbVersion, "0.00") + QStringLiteral(" your Version: ") +
                         FormatNumber(version, "0.00") + kTwoReturns + QStringLiteral("You can not use all functions"),
                     platform::MsgBoxButtons::Ok, kInitTitle);
  }
  // The divisors are read for every version that is not rejected, including one that gets the
  // warning.
  ReadQuasiPeakDivisors();
  DatabaseState.ScratchRs.reset();
  return CheckOutcome::Accepted;
}

}  // namespace

void OpenMainDatabase(MainDatabaseRole role) {
  const CheckOutcome outcome = CheckMainDatabase(role);
  // Rejected leads to the dialog in either role. Unusable leads to it only at start-up; during a
  // selection the message alone ends it.
  if (outcome == CheckOutcome::Rejected || (outcome == CheckOutcome::Unusable && role == MainDatabaseRole::StartUp))
    SelectDatabase();
}

void SelectDatabase() {
  // A rejected version shows the dialog again, as often as it takes; a loop, so that no
  // number of rejections deepens the stack.
  for (;;) {
    platform::FileDialogRequest request;
    request.title = kSelectTitle;
    request.filter = QStringLiteral("Datenbank (*.mdb) | *.mdb ");
    // The dialog starts in the program folder with the *.mdb pattern as its name.
    request.fileName = QDir(platform::ProgramFolder()).filePath(QStringLiteral("*.mdb"));
    request.defaultExtension = QStringLiteral("mdb");
    request.flags = platform::kFileOpenExisting;
    const std::optional<QString> chosen = platform::OpenFileDialog(request);
    // Cancelling keeps DatabasePath and names the database still in use.
    if (!chosen) {
      platform::MsgBox(QStringLiteral("Use default Database ( ") + MainDatabasePath() + QStringLiteral(" )"),
                       platform::MsgBoxButtons::Ok, kSelectTitle);
      break;
    }
    // setting.def keeps the path in a field of 150 bytes: a longer path could not be found
    // again at the next start.
    if (chosen->toUtf8().size() > kDatabasePathBytes) {
      platform::MsgBox(QStringLiteral("Database path too long (more than %1 bytes)").arg(kDatabasePathBytes) +
                           kTwoReturns + *chosen,
                       platform::MsgBoxButtons::Ok, kSelectTitle);
      break;
    }
    // The path is stored before the check because CheckMainDatabase opens MainDatabasePath.
    DatabaseState.DatabasePath = *chosen;
    // Accepted and Unusable both end the loop; only Rejected asks again.
    if (CheckMainDatabase(MainDatabaseRole::Selection) != CheckOutcome::Rejected) break;
  }
  DatabaseState.ScratchRs.reset();
  // Every exit from the loop passes here, so the busy cursor is always cleared.
  BusyOff();
}
