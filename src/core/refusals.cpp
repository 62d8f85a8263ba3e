#include "core/refusals.h"

#include "platform/db/database.h"

QString RefusedText(const QString& what, const QString& error) {
  return what + QStringLiteral(": ") + (platform::IsBusyError(error) ? QStringLiteral("database is busy") : error);
}

QString LimitLinesNotSavedText(const QString& file, const QString& reason) {
  return RefusedText(QStringLiteral("Measurement saved without its limit lines ( ") + file + QStringLiteral(" )"),
                     reason);
}

QString LimitLinesNotPrintedText(const QString& reason) {
  return RefusedText(QStringLiteral("Page printed without its limit lines"), reason);
}
