// Build step: creates the main database default.mdb from data/default.sql when it is missing.
// An existing file is left alone so the user's own definitions survive a rebuild.
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make-default-db SCHEMA.sql TARGET.mdb\n");
    return 2;
  }
  struct stat st{};
  if (stat(argv[2], &st) == 0) return 0;

  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "make-default-db: cannot read %s\n", argv[1]);
    return 1;
  }
  std::stringstream sql;
  sql << in.rdbuf();

  // Build into a temporary name and rename, so an interrupted build leaves no half database.
  const std::string temp = std::string(argv[2]) + ".part";
  std::remove(temp.c_str());
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "make-default-db: cannot create %s\n", temp.c_str());
    sqlite3_close(db);
    return 1;
  }
  char* error = nullptr;
  const std::string script = "BEGIN;\n" + sql.str() + "\nCOMMIT;";
  if (sqlite3_exec(db, script.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    std::fprintf(stderr, "make-default-db: %s\n", error ? error : "error");
    sqlite3_free(error);
    sqlite3_close(db);
    std::remove(temp.c_str());
    return 1;
  }
  sqlite3_close(db);
  if (std::rename(temp.c_str(), argv[2]) != 0) {
    std::fprintf(stderr, "make-default-db: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
