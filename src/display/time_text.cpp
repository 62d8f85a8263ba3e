/*
 * Formats date-times in the system locale, using the long time format with zone tokens stripped
 * and the short date format.
 */
#include "display/time_text.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

QString LongTimeFormat() {
  QString format = QLocale::system().timeFormat(QLocale::LongFormat);
  // The zone name ("t", "tttt") is not part of a time of day.
  format.remove(QRegularExpression(QStringLiteral("\\s*t+")));
  return format.trimmed();
}

}  // namespace

QString LongTimeText(const QDateTime& when) {
  const QTime time = when.isValid() ? when.time() : QTime(0, 0);
  return QLocale::system().toString(time, LongTimeFormat());
}

QString GeneralDateText(const QDateTime& when) {
  // An invalid date-time gives the midnight time text, not an empty string.
  if (!when.isValid()) return LongTimeText(when);
  const QString date = QLocale::system().toString(when.date(), QLocale::ShortFormat);
  if (when.time() == QTime(0, 0)) return date;
  return date + u' ' + LongTimeText(when);
}
