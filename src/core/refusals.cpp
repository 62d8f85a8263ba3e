/*
 * Builds the messages that pair what was not done with why, giving any busy-database error one
 * fixed wording.
 */
#include "core/refusals.h"

#include "platform/db/database.h"

QString RefusedText(const QString& what, const QString& error) {
  // Example: "Not added ( x )" with a busy error gives "Not added ( x ): database is busy"; any
  // other error text is kept as given.
  return what + QStringLiteral(": ") + (platform::IsBusyError(error) ? QStringLiteral("database is busy") : error);
}

QString LimitLinesNotSavedText(const QString& file, const QString& reason) {
  return RefusedText(QStringLiteral("Measurement saved without its limit lines ( ") + file + QStringLiteral(" )"),
                     reason);
}

QString LimitLinesNotPrintedText(const QString& reason) {
  return RefusedText(QStringLiteral("Page printed without its limit lines"), reason);
}

QString LossGainComponentsText(const QStringList& numbers) {
  QStringList once = numbers;
  once.removeDuplicates();
  // Duplicates drop first, so "11", "12", "11" gives "loss/gain components 11 and 12", and "11",
  // "12", "13" gives "11, 12 and 13".
  if (once.size() == 1) return QStringLiteral("loss/gain component ") + once.front();
  return QStringLiteral("loss/gain components ") + once.mid(0, once.size() - 1).join(QStringLiteral(", ")) +
         QStringLiteral(" and ") + once.back();
}

QString CorrectionNotSavedText(const QString& file, const QStringList& components, const QString& reason) {
  return RefusedText(QStringLiteral("Measurement saved without the correction of ") +
                         LossGainComponentsText(components) + QStringLiteral(" ( ") + file + QStringLiteral(" )"),
                     reason);
}
