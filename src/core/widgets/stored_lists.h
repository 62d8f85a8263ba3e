#pragma once
#include <QString>
#include <functional>

namespace platform {
class Database;
}

// The lists of stored definitions a window shows, read from the main database through the
// window's own connection. The window reads them when it loads. When the file cannot be used
// then (missing, not a database, held by another program) the lists stay empty, and each
// activation and each action opens the file and reads them again until they are read: once the
// file is free the window works without being opened anew. Lists once read stay as they are
// when a later reading of the window fails.
class StoredLists {
 public:
  // `read` reads every list from the open database into the window; false, with why, when one
  // of them cannot be read.
  StoredLists(platform::Database& db, std::function<bool(QString* error)> read);

  // Opens the main database when it is not open and reads the lists; true when they are read.
  bool Read();
  bool IsRead() const { return read_; }
  // Reads the lists when they have not been read yet; true when they are read, now or before.
  bool ReadIfUnread() { return read_ || Read(); }
  // Why the lists were not read, as the window's messages say it after `what` was not done:
  // "Not deleted ( name ): database is busy".
  QString Refused(const QString& what) const;

  // Before an action on rows the user chose from the lists: true when the lists were read
  // before. Lists not read yet are read and shown (`show`), and the action does not go on, as
  // the user has not chosen from them. When they still cannot be read, says under `caption`
  // why `what` was not done; the window may have been closed while the message was open.
  bool ReadBeforeChoice(const QString& what, const QString& caption, const std::function<void()>& show);

  // For an activation of the window, and for the user reaching for a list of a window whose
  // lists are not read yet (opening it, a click in it): reads the lists when they have not been
  // read yet. When they still cannot be read, says why under `caption`, once in a spell of failed
  // readings (the message itself takes the activation away and gives it back). False then: the
  // window may have been closed while the message was open, and the caller leaves it alone.
  bool ReadOnActivation(const QString& caption);

 private:
  platform::Database& db_;
  std::function<bool(QString* error)> read_lists_;
  bool read_ = false;
  bool said_ = false;  // the failure of this spell has been told
  QString reason_;
};
