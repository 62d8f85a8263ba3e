#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>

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
// While a run keeps its points (KeepRunPointTables), every read uses those and reads no table.
void OpenDevicePointTables();

// What the point tables of the last read cycle lack: each trace converted with them carries it.
const CorrectionGap& LastReadCorrectionGap();

// For an EMC run, before its result file is created: reads the points of every configured device
// now, waiting as the main database's way of waiting says, and keeps them for every read until
// EndRunPointTables, so that the whole run is corrected by the chain as it stood at its start:
// neither another program holding the file nor an edit of the points meanwhile changes a row.
// False, with the components (`unread`) and why, when points cannot be read because the file is
// held; nothing is kept then. A device whose table is missing, or no main database, keeps no
// points and adds nothing, as in any read.
bool KeepRunPointTables(QStringList* unread, QString* reason);
// The run has ended: reads take the points from the main database again.
void EndRunPointTables();
