#pragma once
// Another program holding a database file: a second connection in an exclusive transaction, so
// that every other connection's reads and writes fail as busy once their busy timeout has run.
#include <QString>

#include "platform/db/database.h"

class HeldDatabase {
 public:
  explicit HeldDatabase(const QString& path);
  ~HeldDatabase() { Release(); }
  HeldDatabase(const HeldDatabase&) = delete;
  HeldDatabase& operator=(const HeldDatabase&) = delete;

  bool Holding() const { return holding_; }
  // Ends the transaction; the file is free again.
  void Release();

 private:
  platform::Database db_;
  bool holding_ = false;
};

// Files opened while one of these lives wait only `milliseconds` for another connection's lock,
// so that a test of a held file does not wait the program's full busy timeout at each step.
class ShortBusyTimeout {
 public:
  explicit ShortBusyTimeout(int milliseconds = 20);
  ~ShortBusyTimeout();
  ShortBusyTimeout(const ShortBusyTimeout&) = delete;
  ShortBusyTimeout& operator=(const ShortBusyTimeout&) = delete;

 private:
  int previous_;
};
