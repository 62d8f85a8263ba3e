#include "support/held_database.h"

HeldDatabase::HeldDatabase(const QString& path) {
  holding_ = db_.Open(path) && db_.Execute(QStringLiteral("BEGIN EXCLUSIVE"));
}

void HeldDatabase::Release() {
  // A rollback that fails ends all the same when the connection closes below.
  if (holding_) static_cast<void>(db_.Execute(QStringLiteral("ROLLBACK")));
  holding_ = false;
  db_.Close();
}

ShortBusyTimeout::ShortBusyTimeout(int milliseconds) : previous_(platform::BusyTimeout()) {
  platform::SetBusyTimeout(milliseconds);
}

ShortBusyTimeout::~ShortBusyTimeout() { platform::SetBusyTimeout(previous_); }
