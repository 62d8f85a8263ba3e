#pragma once
#include <QDateTime>
#include <QString>

// The user's long time format (hours, minutes, seconds), without a time zone. An unset time
// reads as midnight.
QString LongTimeText(const QDateTime& when);
// Date and time in the user's short date and long time formats; the date alone at midnight.
QString GeneralDateText(const QDateTime& when);
