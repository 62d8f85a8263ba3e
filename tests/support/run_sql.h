#pragma once
#include <QString>

// Runs SQL statements on a database file, creating the file when missing. A failing statement's
// message is a test failure as well.
bool RunSql(const QString& path, const QString& sql);
