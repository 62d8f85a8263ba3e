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

// How the rows a window's lists need stand when it asks for them: Before when they were all read
// before (`before`). Otherwise `db` is opened when it is not open (read-only when `readOnly`) and
// `readNow` reads them: Not when either fails, with why in `error`; Now when the list the user
// chooses from was read only now, Before when it was read before and only the rows a choice is
// resolved against were read now.
ListsRead ReadLists(platform::Database& db, ReadBefore before, bool readOnly,
                    const std::function<bool(QString* error)>& readNow, QString* error) {
  if (before.list && before.resolvedAgainst) return ListsRead::Before;
  error->clear();
  if (!db.IsOpen() && !db.Open(MainDatabasePath(), readOnly)) {
    *error = db.LastError();
    return ListsRead::Not;
  }
  if (!readNow(error)) return ListsRead::Not;
  return before.list ? ListsRead::Before : ListsRead::Now;
}

}  // namespace

StoredLists::StoredLists(platform::Database& db, std::function<bool(QString* error)> read)
    : db_(db), read_lists_(std::move(read)) {}

ListsRead StoredLists::Read() {
  const ListsRead lists = ReadLists(db_, {read_}, /*readOnly=*/false, read_lists_, &reason_);
  if (lists == ListsRead::Now) read_ = true;
  return lists;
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

bool ReadBeforePick(platform::Database& db, ReadBefore before, const std::function<bool(QString* error)>& readNow,
                    QComboBox* box, const QString& inUse, const QString& caption, const SayMessage& say) {
  const QString picked = TrimBlanks(box->currentText());
  QString error;
  // Opening may wait once for a file that another program holds; the rows are then read at once.
  const ListsRead rows = ReadLists(db, before, /*readOnly=*/true, [&](QString* why) {
    const platform::LockWaitScope noWait(db, platform::LockWait::None);
    return readNow(why);
  }, &error);
  const auto showInUse = [box, &inUse] { ShowText(box, inUse); };
  return ChoiceGoesOn(rows, showInUse, [&] {
    showInUse();
    const QString what = picked.isEmpty() ? QStringLiteral("Not chosen")
                                          : QStringLiteral("Not chosen ( ") + picked + QStringLiteral(" )");
    say(RefusedText(what, error), caption);
  });
}
