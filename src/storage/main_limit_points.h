#pragma once
#include <QString>
#include <cstdint>

namespace platform {
class Recordset;
}

// Opens the points of limit line `limitNr` of MainDb into `rs`, in ascending frequency. False
// when they cannot be read (no main database, limitdef busy or unreadable); then `reason`, when
// given, receives the database's reason.
bool OpenMainLimitPoints(platform::Recordset& rs, int32_t limitNr, QString* reason = nullptr);
