#pragma once
#include <QString>
#include <memory>

#include "platform/db/database.h"

// A main database holding only the limit-line points table, for the drawing tests.
inline std::shared_ptr<platform::Database> CreateLimitDefDatabase(const QString& path) {
  auto db = std::make_shared<platform::Database>();
  if (!db->Create(path) ||
      !db->CreateTable(QStringLiteral("limitdef"), {{QStringLiteral("limitnr"), platform::FieldType::Long, 0},
                                                   {QStringLiteral("frequency"), platform::FieldType::Single, 0},
                                                   {QStringLiteral("level_dbmw"), platform::FieldType::Single, 0}}))
    return nullptr;
  return db;
}
