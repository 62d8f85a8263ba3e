#include "platform/db/lock_wait.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <thread>

#include "platform/db/connection.h"
#include "platform/db/database.h"

namespace platform {

namespace {

uint64_t waitsBegun = 0;

// Short pauses first, as a lock held for a moment is the usual case.
constexpr std::array<int, 12> kPausesMs = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};

// SQLite's busy handler of every connection: 0 gives the operation up as busy, 1 tries again.
int WaitForLock(void* context, int count) {
  auto* c = static_cast<db_detail::Connection*>(context);
  if (c->lockWait == LockWait::None || (c->lockWait == LockWait::Once && c->lockWaitRanOut)) return 0;
  const auto now = std::chrono::steady_clock::now();
  if (count == 0) {
    c->lockWaitStart = now;
    ++waitsBegun;
  }
  const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(now - c->lockWaitStart).count();
  if (waited >= c->busyTimeoutMs) {
    c->lockWaitRanOut = true;
    return 0;
  }
  const size_t step = std::min(static_cast<size_t>(count), kPausesMs.size() - 1);
  const auto pause = std::min<int64_t>(kPausesMs[step], c->busyTimeoutMs - waited);
  std::this_thread::sleep_for(std::chrono::milliseconds(pause));
  return 1;
}

}  // namespace

namespace db_detail {

void InstallLockWait(Connection& connection, int timeoutMs) {
  connection.busyTimeoutMs = timeoutMs;
  sqlite3_busy_handler(connection.db, WaitForLock, &connection);
}

}  // namespace db_detail

LockWaitScope::LockWaitScope(const Database& db, LockWait how) : connection_(db.connection_) {
  // Within a scope of the same way this one changes nothing: a wait that ran out in an
  // operation stays run out for the whole of the operation around it.
  if (!connection_ || connection_->lockWait == how) return;
  changed_ = true;
  previous_ = connection_->lockWait;
  previousRanOut_ = connection_->lockWaitRanOut;
  connection_->lockWait = how;
  connection_->lockWaitRanOut = false;
}

LockWaitScope::~LockWaitScope() {
  if (!changed_) return;
  connection_->lockWait = previous_;
  connection_->lockWaitRanOut = previousRanOut_;
}

bool LockWaitScope::RanOut() const {
  return connection_ && connection_->lockWait == LockWait::Once && connection_->lockWaitRanOut;
}

uint64_t LockWaitsBegun() { return waitsBegun; }

}  // namespace platform
