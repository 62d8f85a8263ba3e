#pragma once
#include <QString>

// Creates a main database at `path` (replacing any file there) from data/default.sql followed by
// `extraSql`, in one transaction. False, with the reason in `error`, when it fails.
bool CreateMainDatabaseFile(const QString& path, const QString& extraSql = {}, QString* error = nullptr);
