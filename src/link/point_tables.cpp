#include "link/point_tables.h"

#include <QString>
#include <QStringList>
#include <array>
#include <memory>

#include "core/records/correction_cache.h"
#include "core/records/correction_setup.h"
#include "core/records/database_state.h"
#include "core/refusals.h"
#include "link/link_exchange.h"
#include "platform/db/database.h"
#include "platform/db/lock_wait.h"
#include "platform/db/recordset.h"
#include "platform/ui/prompts.h"

namespace {

// The points of `device`; closed, with `error` saying why, when they cannot be read.
std::shared_ptr<platform::Recordset> OpenPointTable(platform::Database& db, int32_t device, QString* error) {
  auto rs = std::make_shared<platform::Recordset>();
  if (!rs->OpenSnapshot(db, QStringLiteral("select * from losdef where losnr = ? order by frequency, rowid"),
                        {QVariant::fromValue(device)})) {
    *error = rs->LastError();
    rs->Close();
  }
  return rs;
}

// What a device's point table was read from. The rows are read again only when the device,
// the database or its content changed since: a read cycle would otherwise run the same five
// queries every time.
struct PointTableSource {
  int32_t device = 0;
  std::weak_ptr<platform::Database> database;
  platform::Database::Version version;
  std::weak_ptr<platform::Recordset> rows;
};
std::array<PointTableSource, 5> pointTableSources;

// The points in use when a read cycle begins, by the device and the database they were read for.
struct PointsInUse {
  int32_t device = 0;
  std::shared_ptr<platform::Database> database;
  std::shared_ptr<platform::Recordset> rows;
};

// The points of `device` read from `db` before, for any of the devices A to E.
std::shared_ptr<platform::Recordset> PointsReadBefore(const std::array<PointsInUse, 5>& inUse, int32_t device,
                                                      const std::shared_ptr<platform::Database>& db) {
  for (const PointsInUse& points : inUse)
    if (points.rows && points.rows->IsOpen() && points.device == device && points.database == db) return points.rows;
  return nullptr;
}

// A device whose traces were said to be read without its correction while its file was held,
// until its points are read again.
struct SaidUnread {
  int32_t device = 0;
  std::weak_ptr<platform::Database> database;
};
std::array<SaidUnread, 5> saidUnread;

QString ComponentNumbers(const QStringList& numbers) {
  if (numbers.size() == 1) return QStringLiteral("component ") + numbers.front();
  return QStringLiteral("components ") + numbers.mid(0, numbers.size() - 1).join(QStringLiteral(", ")) +
         QStringLiteral(" and ") + numbers.back();
}

// Tells that the traces are read without the correction of these components, once the exchange
// with the unit that reads them has ended.
void SayReadWithoutCorrection(const QStringList& numbers, const QString& reason) {
  const QString text = RefusedText(
      QStringLiteral("Traces read without the correction of loss/gain ") + ComponentNumbers(numbers), reason);
  RunWhenLinkIdle(QStringLiteral("point tables not read: ") + text, [text] {
    platform::MsgBox(text, platform::MsgBoxButtons::Ok, QStringLiteral("Loss/Gain Correction"));
  });
}

}  // namespace

void OpenDevicePointTables() {
  CorrectionCacheRecord& c = CorrectionCache;
  const CorrectionSetupRecord& s = CorrectionSetup;
  const std::array<std::pair<int32_t, std::shared_ptr<platform::Recordset>*>, 5> devices = {{
      {s.DeviceA, &c.DeviceARs},
      {s.DeviceB, &c.DeviceBRs},
      {s.DeviceC, &c.DeviceCRs},
      {s.DeviceD, &c.DeviceDRs},
      {s.DeviceE, &c.DeviceERs},
  }};
  const std::shared_ptr<platform::Database>& db = DatabaseState.MainDb;
  if (!db || !db->IsOpen()) {
    for (const auto& [number, rs] : devices)
      if (number >= 1) *rs = std::make_shared<platform::Recordset>();
    return;
  }
  const platform::LockWaitScope noWait(*db, platform::LockWait::None);
  const platform::Database::Version version = db->ContentVersion();
  // Taken before any device's points are replaced: they may serve another device while held.
  std::array<PointsInUse, 5> inUse;
  for (size_t d = 0; d < inUse.size(); ++d) {
    const PointTableSource& source = pointTableSources[d];
    inUse[d] = {source.device, source.database.lock(), source.rows.lock()};
  }
  QStringList unread;  // devices newly without points because the file is held
  QString unreadReason;
  for (size_t d = 0; d < devices.size(); ++d) {
    const auto& [number, rs] = devices[d];
    if (number < 1) continue;
    PointTableSource& source = pointTableSources[d];
    const bool unchanged = *rs && (*rs)->IsOpen() && source.rows.lock() == *rs && source.device == number &&
                           source.database.lock() == db && source.version == version;
    if (unchanged) continue;
    QString error;
    std::shared_ptr<platform::Recordset> rows = OpenPointTable(*db, number, &error);
    if (rows->IsOpen() || !platform::IsBusyError(error)) {
      // Read, or not there to read: the device has what the file holds.
      *rs = rows;
      source = {number, db, version, rows};
      if (rows->IsOpen()) saidUnread[d] = {};
      continue;
    }
    // Held by another program: the points read before serve until the file is free; the source
    // keeps the version they were read at, so that the first read after the hold takes them anew.
    if (std::shared_ptr<platform::Recordset> before = PointsReadBefore(inUse, number, db)) {
      *rs = before;
      continue;
    }
    *rs = rows;
    SaidUnread& said = saidUnread[d];
    if (s.CorrectionOn == 0 || (said.device == number && said.database.lock() == db)) continue;
    said = {number, db};
    unread << QString::number(number);
    unreadReason = error;
  }
  if (!unread.isEmpty()) SayReadWithoutCorrection(unread, unreadReason);
}
