#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

namespace platform {
class Recordset;
}

// The loss/gain points of a measuring chain as read at one time, by component: what an EMC run
// corrects every reading with, whatever happens to the main database meanwhile. A component
// without points (its table missing, no main database, the correction off) has a closed table.
struct ChainPoints {
  std::map<int32_t, std::shared_ptr<platform::Recordset>> byComponent;
};

#include "core/records/correction_gap.h"

// Opens the point table of each configured device (DeviceA to DeviceE of 1 or more) from the
// main database into DeviceARs to DeviceERs, ordered by frequency (rows of the same frequency in
// table order). A component's table is read again only when the database or its content changed
// since it was read.
//
// A trace read never waits for a main database that another program holds: a component whose
// points were read before keeps them until the file is free again, whichever device slot asks
// for it; a device without points then adds nothing, and the user is told so once per component
// while the file is held, when the link is idle (no message opens inside a read). A table that
// cannot be read for another reason (no main database, table losdef missing) leaves its device
// without points, and nothing is said.
//
// With `kept` (points read before, as an EMC run keeps them) every device takes its component's
// points from there, no table is read and no correction is missing.
void OpenDevicePointTables(const ChainPoints* kept = nullptr);

// What the point tables of the last read cycle lack: each trace converted with them carries it.
const CorrectionGap& LastReadCorrectionGap();

// For an EMC run, before its result file is created: reads the points of every configured device
// now, waiting as the main database's way of waiting says. Nothing, with the components
// (`unread`) and why, when points cannot be read because the file is held. A device whose table
// is missing, or no main database, has no points and adds nothing, as in any read.
std::optional<ChainPoints> ReadChainPoints(QStringList* unread, QString* reason);
