#pragma once
#include <QString>
#include <functional>

class QComboBox;

namespace platform {
class Database;
class Recordset;
}  // namespace platform

// How a window's lists stand when the window asks for them.
enum class ListsRead {
  Before,  // read before: the window may read anew what other windows changed since
  Now,     // read just now: the window shows them
  Not,     // still not read; the reason is kept
};

// Which of the rows a window's lists need were read before: the list the user chooses from, and
// any rows a choice from it is resolved against.
struct ReadBefore {
  bool list;
  bool resolvedAgainst = true;
};

// The lists of stored definitions a window shows, read from the main database through the
// window's own connection. The window reads them when it loads. When the file cannot be used
// then (missing, not a database, held by another program), or a list cannot be read from it
// (a table missing, the file taken by another program since it opened), the lists count as
// unread, and each activation and each action opens the file when it is not open and reads them
// again until they are read: once the file is free the window works without being opened anew.
// Lists once read stay as they are when a later reading of the window fails.
class StoredLists {
 public:
  // `read` reads every list from the open database into the window; false, with why, when one
  // of them cannot be read.
  StoredLists(platform::Database& db, std::function<bool(QString* error)> read);

  // When the window loads, and before a store or another action on what the window shows:
  // reads the lists when they have not been read yet. After Not, Refused says why.
  ListsRead Read();

  // For an activation of the window, and for the user reaching for a list (opening it, a click
  // in it): reads the lists as Read does. When they still cannot be read, says why under
  // `caption`, once in a spell of failed readings (the message itself takes the activation away
  // and gives it back). After Not the window may have been closed while the message was open,
  // and the caller leaves it alone.
  ListsRead Activate(const QString& caption);

  // Before an action on rows the user chose from the lists: true when the lists were read
  // before. Lists read now are shown (`show`), and the action does not go on, as the user has
  // not chosen from them. When they still cannot be read, says under `caption` why `what` was
  // not done; the window may have been closed while the message was open.
  bool ReadBeforeChoice(const QString& what, const QString& caption, const std::function<void()>& show);

  // Why the lists were not read, as the window's messages say it after `what` was not done:
  // "Not added ( name ): database is busy".
  QString Refused(const QString& what) const;

 private:
  platform::Database& db_;
  std::function<bool(QString* error)> read_lists_;
  bool read_ = false;
  bool said_ = false;  // the failure of this spell has been told
  QString reason_;
};

// Reads the rows `open` gives into `rows`. Rows that cannot be read (the database not open, a
// table missing, another program holding the file) leave `rows` as they were read last: false
// then, and `error`, when given, says why.
bool ReadRows(platform::Database& db, platform::Recordset& rows,
              const std::function<bool(platform::Recordset& rows)>& open, QString* error = nullptr);

// Reads the rows `open` gives into `rows` and lists their `field` in `list`. Rows that cannot be
// read (the database not open, a table missing, another program holding the file) leave `rows`
// and the list as they were read last: false then, and `error`, when given, says why.
bool ReadListRows(platform::Database& db, platform::Recordset& rows,
                  const std::function<bool(platform::Recordset& rows)>& open, QComboBox* list, const QString& field,
                  QString* error = nullptr);

// How a caller has a message said: its text under its caption.
using SayMessage = std::function<void(const QString& text, const QString& caption)>;

// Before a pick from a panel's list, as StoredLists::ReadBeforeChoice before a choice in an
// editor and through the same reading: true when the rows the pick needs were read before
// (`before`), so that the pick can be taken whole. Otherwise they are read now (`readNow` says
// whether all are there then, and why not), from `db` opened read-only when the panel could not
// open it before: the opening may wait once for a file that another program holds, the reading
// never waits. Rows read now go on with a pick from a list that was read before; a list read only
// now was not chosen from. A pick that does not go on leaves `box` showing `inUse` again; one
// refused as rows still cannot be read has `say` given the message under `caption` that says why
// (a panel whose pick holds the link has it said once the link is free).
bool ReadBeforePick(platform::Database& db, ReadBefore before, const std::function<bool(QString* error)>& readNow,
                    QComboBox* box, const QString& inUse, const QString& caption, const SayMessage& say);
