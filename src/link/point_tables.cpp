#include "link/point_tables.h"

#include <array>
#include <map>
#include <memory>
#include <optional>

#include "core/main_database_tables.h"
#include "core/records/correction_cache.h"
#include "core/records/correction_setup.h"
#include "core/records/database_state.h"
#include "core/refusals.h"
#include "core/said_once.h"
#include "link/link_exchange.h"
#include "platform/db/database.h"
#include "platform/db/lock_wait.h"
#include "platform/db/recordset.h"

namespace {

using Points = std::shared_ptr<platform::Recordset>;

// The points of `device`; closed, with `error` saying why, when they cannot be read.
Points OpenPointTable(platform::Database& db, int32_t device, QString* error) {
  auto rs = std::make_shared<platform::Recordset>();
  if (!rs->OpenSnapshot(db, definitions::PointsQuery(definitions::LosTables()), {QVariant::fromValue(device)})) {
    *error = rs->LastError();
    rs->Close();
  }
  return rs;
}

// The points read from one main database, by component. A component is read again only when
// the database's content changed since (a read cycle would otherwise run the same queries every
// time), and its points read before serve every device slot while another program holds the file.
struct PointsRead {
  std::weak_ptr<platform::Database> database;
  struct Read {
    platform::Database::Version version;
    Points rows;  // closed when the file had no table to read
  };
  std::map<int32_t, Read> byComponent;
  // Components said to be read without their correction, until their table is read again.
  SaidOnce<int32_t> said;
};
PointsRead pointsRead;

CorrectionGap gap;

struct Device {
  int32_t number;
  Points* rows;
};

std::array<Device, 5> Devices() {
  CorrectionCacheRecord& c = CorrectionCache;
  const CorrectionSetupRecord& s = CorrectionSetup;
  return {{
      {s.DeviceA, &c.DeviceARs},
      {s.DeviceB, &c.DeviceBRs},
      {s.DeviceC, &c.DeviceCRs},
      {s.DeviceD, &c.DeviceDRs},
      {s.DeviceE, &c.DeviceERs},
  }};
}

void NoteGap(QStringList components, const QString& reason) {
  components.removeDuplicates();
  gap.components = components;
  gap.reason = components.isEmpty() ? QString() : reason;
}

// Tells that the traces are read without the correction of these components, once the exchange
// with the unit that reads them has ended.
void SayReadWithoutCorrection(const QStringList& numbers, const QString& reason) {
  SayWhenLinkIdle(
      RefusedText(QStringLiteral("Traces read without the correction of ") + LossGainComponentsText(numbers), reason),
      QStringLiteral("Loss/Gain Correction"));
}

// The points of `number` for a read cycle: read before at this version, read now, or (the file
// held) read before at an earlier one. Null when the file is held and they were never read;
// `error` then says why.
Points PointsFor(platform::Database& db, const platform::Database::Version& version, int32_t number, QString* error) {
  const auto found = pointsRead.byComponent.find(number);
  if (found != pointsRead.byComponent.end() && found->second.version == version) return found->second.rows;
  Points rows = OpenPointTable(db, number, error);
  if (rows->IsOpen() || !platform::IsBusyError(*error)) {
    // Read, or not there to read: the device has what the file holds. A failed read's version
    // is not kept, so that the first read after a hold takes the points anew.
    pointsRead.byComponent[number] = {version, rows};
    pointsRead.said.Forget(number);
    return rows;
  }
  if (found != pointsRead.byComponent.end()) return found->second.rows;
  return nullptr;
}

}  // namespace

void OpenDevicePointTables(const ChainPoints* kept) {
  const std::array<Device, 5> devices = Devices();
  if (kept) {
    // Every configured device's points were read together; the chain does not change meanwhile.
    for (const Device& device : devices) {
      if (device.number < 1) continue;
      const auto found = kept->byComponent.find(device.number);
      *device.rows = found != kept->byComponent.end() ? found->second : std::make_shared<platform::Recordset>();
    }
    NoteGap({}, {});
    return;
  }
  const std::shared_ptr<platform::Database>& db = DatabaseState.MainDb;
  if (!db || !db->IsOpen()) {
    for (const Device& device : devices)
      if (device.number >= 1) *device.rows = std::make_shared<platform::Recordset>();
    NoteGap({}, {});
    return;
  }
  const platform::LockWaitScope noWait(*db, platform::LockWait::None);
  const platform::Database::Version version = db->ContentVersion();
  if (pointsRead.database.lock() != db) pointsRead = {db, {}, {}};
  QStringList unread;  // components without points because the file is held
  QStringList toSay;
  QString reason;
  for (const Device& device : devices) {
    if (device.number < 1) continue;
    QString error;
    if (Points rows = PointsFor(*db, version, device.number, &error)) {
      *device.rows = rows;
      continue;
    }
    *device.rows = std::make_shared<platform::Recordset>();
    if (CorrectionSetup.CorrectionOn == 0) continue;
    unread << QString::number(device.number);
    reason = error;
    if (pointsRead.said.First(device.number)) toSay << QString::number(device.number);
  }
  NoteGap(unread, reason);
  if (!toSay.isEmpty()) SayReadWithoutCorrection(toSay, reason);
}

const CorrectionGap& LastReadCorrectionGap() { return gap; }

std::optional<ChainPoints> ReadChainPoints(QStringList* unread, QString* reason) {
  ChainPoints chain;
  std::map<int32_t, Points>& kept = chain.byComponent;
  const std::shared_ptr<platform::Database>& db = DatabaseState.MainDb;
  for (const Device& device : Devices()) {
    if (device.number < 1 || kept.count(device.number) != 0) continue;
    if (CorrectionSetup.CorrectionOn == 0 || !db || !db->IsOpen()) {
      kept[device.number] = std::make_shared<platform::Recordset>();
      continue;
    }
    QString error;
    Points rows = OpenPointTable(*db, device.number, &error);
    if (!rows->IsOpen() && platform::IsBusyError(error)) {
      *unread << QString::number(device.number);
      *reason = error;
    }
    kept[device.number] = rows;
  }
  if (!unread->isEmpty()) return std::nullopt;
  return chain;
}
