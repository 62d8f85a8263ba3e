// Makes a main database from SQL scripts:
//   make-default-db SCHEMA.sql TARGET.mdb [ROWS.sql]
// Creates TARGET from SCHEMA when it is missing; an existing file is left alone, so the user's own
// definitions survive a rebuild. ROWS, when given, then runs on TARGET every time, in one
// transaction: a script that replaces its own rows brings them up to date and keeps the rest.
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace {

bool ReadScript(const char* path, std::string& script) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "make-default-db: cannot read %s\n", path);
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  script = text.str();
  return true;
}

// Runs `script` on the database at `path` in one transaction; `flags` say whether it may be
// created.
bool RunScript(const std::string& path, const std::string& script, int flags) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "make-default-db: cannot open %s\n", path.c_str());
    sqlite3_close(db);
    return false;
  }
  char* error = nullptr;
  const std::string transaction = "BEGIN;\n" + script + "\nCOMMIT;";
  const bool done = sqlite3_exec(db, transaction.c_str(), nullptr, nullptr, &error) == SQLITE_OK;
  if (!done) {
    std::fprintf(stderr, "make-default-db: %s: %s\n", path.c_str(), error ? error : "error");
    sqlite3_free(error);
  }
  sqlite3_close(db);  // an open transaction is rolled back
  return done;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: make-default-db SCHEMA.sql TARGET.mdb [ROWS.sql]\n");
    return 2;
  }
  const std::string target = argv[2];
  struct stat st{};
  if (stat(target.c_str(), &st) != 0) {
    std::string schema;
    if (!ReadScript(argv[1], schema)) return 1;
    // Built under a temporary name and renamed, so an interrupted build leaves no half database.
    const std::string temp = target + ".part";
    std::remove(temp.c_str());
    if (!RunScript(temp, schema, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) {
      std::remove(temp.c_str());
      return 1;
    }
    if (std::rename(temp.c_str(), target.c_str()) != 0) {
      std::fprintf(stderr, "make-default-db: cannot write %s\n", target.c_str());
      return 1;
    }
  }
  if (argc == 4) {
    std::string rows;
    if (!ReadScript(argv[3], rows) || !RunScript(target, rows, SQLITE_OPEN_READWRITE)) return 1;
  }
  return 0;
}
