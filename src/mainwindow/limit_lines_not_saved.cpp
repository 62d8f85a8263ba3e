/*
 * Builds the refusal text for a measurement saved without its limit lines, naming the file and
 * reason.
 */
#include "mainwindow/limit_lines_not_saved.h"

#include "core/widgets/stored_value.h"

QString LimitLinesNotSavedText(const QString& file, const QString& reason) {
  return RefusedText(QStringLiteral("Measurement saved without its limit lines ( ") + file + QStringLiteral(" )"),
                     reason);
}
