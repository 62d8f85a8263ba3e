#include "core/widgets/stored_lists.h"

#include "core/records/database_state.h"
#include "core/refusals.h"
#include "platform/db/database.h"
#include "platform/ui/prompts.h"

StoredLists::StoredLists(platform::Database& db, std::function<bool(QString* error)> read)
    : db_(db), read_lists_(std::move(read)) {}

bool StoredLists::Read() {
  reason_.clear();
  if (!db_.IsOpen() && !db_.Open(MainDatabasePath())) {
    reason_ = db_.LastError();
    return false;
  }
  if (!read_lists_(&reason_)) return false;
  read_ = true;
  return true;
}

QString StoredLists::Refused(const QString& what) const { return RefusedText(what, reason_); }

bool StoredLists::ReadBeforeChoice(const QString& what, const QString& caption, const std::function<void()>& show) {
  if (read_) return true;
  if (Read()) {
    show();
    return false;
  }
  platform::MsgBox(Refused(what), platform::MsgBoxButtons::Ok, caption);
  return false;
}

bool StoredLists::ReadOnActivation(const QString& caption) {
  if (ReadIfUnread()) return true;
  if (said_) return false;
  said_ = true;
  // Last: the window may be closed while the message is open.
  platform::MsgBox(Refused(QStringLiteral("Definitions not read")), platform::MsgBoxButtons::Ok, caption);
  return false;
}
