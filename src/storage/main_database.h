#pragma once
#include <QString>
#include <optional>

#include "core/records/database_state.h"
#include "platform/db/database.h"
#include "platform/db/lock_wait.h"

// The main database: opening it with its version check, choosing another file, and the
// quasi-peak divisors of table qpeak.

// Lowest accepted and current layout version of the main database.
inline constexpr float kLowestDbVersion = 1.0f;
inline constexpr float kCurrentDbVersion = 1.1f;

// The most bytes of a database path that setting.def can keep.
inline constexpr int kDatabasePathBytes = 150;

enum class MainDatabaseRole { StartUp, Selection };

// Opens DatabasePath as MainDb, checks its version and reads the quasi-peak divisors; reports
// through message boxes and leaves its outcome in DatabaseState. An unusable file at start-up
// and a version below 1.0 in either role lead to SelectDatabase.
void OpenMainDatabase(MainDatabaseRole role);

// Lets the user choose the main database in the "Select Database" dialog and opens it; asks
// again after every rejected version until a file is accepted, reported unusable, or the
// dialog is cancelled. Ends with the busy cursor cleared.
void SelectDatabase();

// While it lives, the reads and writes of the main database open now wait for another
// program's lock as `how` says (platform/db/lock_wait.h); without a main database it does nothing.
class MainDatabaseLockWait {
 public:
  explicit MainDatabaseLockWait(platform::LockWait how) {
    if (DatabaseState.MainDb) scope_.emplace(*DatabaseState.MainDb, how);
  }
  // Whether its one wait has run out (platform::LockWaitScope::RanOut).
  bool RanOut() const { return scope_ && scope_->RanOut(); }

 private:
  std::optional<platform::LockWaitScope> scope_;
};
