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

namespace {

// Before an action on rows the user chose from lists that stand as `lists` says: true when they
// were read before. Lists read only now are shown (`show`), and the action does not go on, as
// the user has not chosen from them; lists still not read refuse it, and `refuse` says why.
bool ChoiceGoesOn(ListsRead lists, const std::function<void()>& show, const std::function<void()>& refuse) {
  switch (lists) {
    case ListsRead::Before:
      return true;
    case ListsRead::Now:
      show();
      return false;
    case ListsRead::Not:
      refuse();
      return false;
  }
  return false;
}

// How the rows of a pick from a panel's list stand (see ReadBeforePick); after Not, `error`
// says why.
ListsRead ReadPickRows(platform::Database& db, PickRows read, const std::function<bool(QString* error)>& readNow,
                       QString* error) {
  if (read.list && read.resolvedAgainst) return ListsRead::Before;
  // Opening may wait once for a file that another program holds; the rows are then read at once.
  if (!db.IsOpen() && !db.Open(MainDatabasePath(), true)) {
    *error = db.LastError();
    return ListsRead::Not;
  }
  const platform::LockWaitScope noWait(db, platform::LockWait::None);
  if (!readNow(error)) return ListsRead::Not;
  return read.list ? ListsRead::Before : ListsRead::Now;
}

}  // namespace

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
  return ChoiceGoesOn(Read(), show,
                      [&] { platform::MsgBox(Refused(what), platform::MsgBoxButtons::Ok, caption); });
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

bool ReadBeforePick(platform::Database& db, PickRows read, const std::function<bool(QString* error)>& readNow,
                    QComboBox* box, const QString& inUse, const QString& caption, const SayMessage& say) {
  const QString picked = TrimBlanks(box->currentText());
  QString error;
  const ListsRead rows = ReadPickRows(db, read, readNow, &error);
  const auto showInUse = [box, &inUse] { ShowText(box, inUse); };
  return ChoiceGoesOn(rows, showInUse, [&] {
    showInUse();
    const QString what = picked.isEmpty() ? QStringLiteral("Not chosen")
                                          : QStringLiteral("Not chosen ( ") + picked + QStringLiteral(" )");
    say(RefusedText(what, error), caption);
  });
}
