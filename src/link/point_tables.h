#pragma once

// Opens the point table of each configured device (DeviceA to DeviceE of 1 or more) from the
// main database into DeviceARs to DeviceERs, ordered by frequency (rows of the same frequency in
// table order). A table is read again only when the device, the database or its content changed
// since it was read.
//
// A trace read never waits for a main database that another program holds: a device whose
// points were read before keeps them until the file is free again; a device without points then
// adds nothing, and the user is told so once per device while the file is held, when the link is
// idle (no message opens inside a read). A table that cannot be read for another reason (no main
// database, table losdef missing) leaves its device without points, and nothing is said.
void OpenDevicePointTables();
