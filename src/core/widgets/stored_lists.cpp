#include "core/widgets/stored_lists.h"

#include <QComboBox>

#include "core/blanks.h"
#include "core/records/database_state.h"
#include "core/refusals.h"
#include "core/widgets/editor_writes.h"
#include "core/widgets/panel_controls.h"
#include "platform/db/database.h"
#include "platform/db/lock_wait.h"
#include "platform/db/recordset.h"
#include "platform/ui/prompts.h"

StoredLists::StoredLists(platform::Database& db, std::function<bool(QString* error)> read)
    : db_(db), read_lists_(std::move(read)) {}

ListsRead StoredLists::Read() {
  if (read_) return ListsRead::Before;
  reason_.clear();
  if (!db_.IsOpen() && !db_.Open(MainDatabasePath())) {
    reason_ = db_.LastError();
    return ListsRead::Not;
  }
  if (!read_lists_(&reason_)) return ListsRead::Not;
  read_ = true;
  return ListsRead::Now;
}

ListsRead StoredLists::Activate(const QString& caption) {
  const ListsRead lists = Read();
  if (lists != ListsRead::Not || said_) return lists;
  said_ = true;
  // Last: the window may be closed while the message is open.
  platform::MsgBox(Refused(QStringLiteral("Definitions not read")), platform::MsgBoxButtons::Ok, caption);
  return ListsRead::Not;
}

bool StoredLists::ReadBeforeChoice(const QString& what, const QString& caption, const std::function<void()>& show) {
  switch (Read()) {
    case ListsRead::Before:
      return true;
    case ListsRead::Now:
      show();
      return false;
    case ListsRead::Not:
      platform::MsgBox(Refused(what), platform::MsgBoxButtons::Ok, caption);
      return false;
  }
  return false;
}

QString StoredLists::Refused(const QString& what) const { return RefusedText(what, reason_); }

bool ReadRows(platform::Database& db, platform::Recordset& rows,
              const std::function<bool(platform::Recordset& rows)>& open, QString* error) {
  platform::Recordset read;
  if (!db.IsOpen() || !open(read)) {
    if (error) *error = RowsNotReadReason(db, read);
    return false;
  }
  rows = std::move(read);
  return true;
}

bool ReadListRows(platform::Database& db, platform::Recordset& rows,
                  const std::function<bool(platform::Recordset& rows)>& open, QComboBox* list, const QString& field,
                  QString* error) {
  if (!ReadRows(db, rows, open, error)) return false;
  FillList(list, rows, field);
  return true;
}

bool RowsReadForPick(platform::Database& db, bool listRead, bool read,
                     const std::function<bool(QString* error)>& readNow, QComboBox* box, const QString& inUse,
                     const QString& caption, const SayMessage& say) {
  if (read) return true;
  QString error;
  const QString picked = TrimBlanks(box->currentText());
  // Opening may wait once for a file that another program holds; the rows are then read at once.
  if (!db.IsOpen() && !db.Open(MainDatabasePath(), true)) {
    error = db.LastError();
  } else if (const platform::LockWaitScope noWait(db, platform::LockWait::None); readNow(&error)) {
    if (listRead) return true;
    ShowText(box, inUse);
    return false;
  }
  ShowText(box, inUse);
  const QString what = picked.isEmpty() ? QStringLiteral("Not chosen")
                                        : QStringLiteral("Not chosen ( ") + picked + QStringLiteral(" )");
  say(RefusedText(what, error), caption);
  return false;
}
