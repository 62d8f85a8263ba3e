#pragma once
#include <cstdint>
#include <memory>

namespace platform {

class Database;
namespace db_detail {
struct Connection;
}

// How a read or write through a database waits while another connection holds the file.
//
// The way of waiting belongs to a connection and is changed and read without locks: a
// connection, its scopes and the count of waits serve the one thread that uses the connection.
enum class LockWait {
  Full,  // waits up to the busy time-out (BusyTimeout()), then fails as busy
  None,  // fails as busy at once: for reads that may fail without harm, such as a redraw's
  Once,  // waits as Full until one wait has run out; from then on fails at once, so that an
         // operation of many steps waits the time-out once, not once for every step
};

// While it lives, the reads and writes through `db` wait as `how` says; the way before is
// restored after. Within a scope of the same way it changes nothing. A database opened
// meanwhile is left alone. Let a scope end with the reads and writes it is for: whatever else
// runs while it lives (a timer's work while a message box is open) waits in the same way.
class LockWaitScope {
 public:
  LockWaitScope(const Database& db, LockWait how);
  ~LockWaitScope();
  LockWaitScope(const LockWaitScope&) = delete;
  LockWaitScope& operator=(const LockWaitScope&) = delete;

  // Whether the database now waits as Once and its one wait has run out: what follows in the
  // same operation, after this scope, should not wait again.
  bool RanOut() const;

 private:
  std::shared_ptr<db_detail::Connection> connection_;
  bool changed_ = false;
  LockWait previous_ = LockWait::Full;
  bool previousRanOut_ = false;
};

// How many waits for another connection's lock have begun since the program started: an
// operation that leaves it unchanged kept the window waiting for no lock.
uint64_t LockWaitsBegun();

}  // namespace platform
