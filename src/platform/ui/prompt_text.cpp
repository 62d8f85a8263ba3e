/*
 * Pure string helpers for the Qt dialogs. They turn a bar-separated filter into Qt's
 * double-semicolon form, turn carriage returns into line feeds, and split a proposed name into a
 * start folder and a file.
 */
#include "platform/ui/prompts.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace platform {

namespace {
// The patterns in parentheses at the end of a description, blank-separated, or empty.
QString TrailingPatterns(const QString& description) {
  // Captures the last parenthesised group that ends the description, with no parentheses inside
  // it; "Data (*.mes *.dat)" gives "*.mes *.dat".
  static const QRegularExpression trailing(QStringLiteral("\\(([^()]*)\\)\\s*$"));
  const QRegularExpressionMatch m = trailing.match(description);
  return m.hasMatch() ? m.captured(1).simplified() : QString();
}
}  // namespace

QString QtFileFilter(const QString& filter) {
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList out;
  for (qsizetype i = 0; i < parts.size(); i += 2) {
    const QString description = parts[i].trimmed();
    QStringList patterns;
    if (i + 1 < parts.size()) {
      for (const QString& p : parts[i + 1].split(QLatin1Char(';'))) {
        if (!p.trimmed().isEmpty()) patterns << p.trimmed();
      }
    }
    if (description.isEmpty() && patterns.isEmpty()) continue;
    const QString joined = patterns.join(QLatin1Char(' '));
    // With no patterns the description stands alone, and with no description the patterns serve as
    // both. A description already ending in "(*.mes)" for the pattern "*.mes" is kept as it is
    // rather than getting a second "(*.mes)".
    if (patterns.isEmpty())
      out << description;
    else if (description.isEmpty())
      out << QStringLiteral("%1 (%1)").arg(joined);
    else if (TrailingPatterns(description) == joined)
      out << description;
    else
      out << QStringLiteral("%1 (%2)").arg(description, joined);
  }
  return out.join(QStringLiteral(";;"));
}

QString DisplayText(const QString& text) {
  QString t = text;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return t;
}

InitialFileName SplitInitialFileName(const QString& fileName) {
  if (fileName.isEmpty()) return {};
  const QFileInfo info(fileName);
  if (info.isDir()) return {info.absoluteFilePath(), QString()};
  const QString name = info.fileName();
  // A bare name without a slash gives no folder, so the dialog keeps its default folder instead of
  // the working directory.
  const QString folder = fileName.contains(QLatin1Char('/')) ? info.absolutePath() : QString();
  const bool wildcard = name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
  return {folder, wildcard ? QString() : name};
}

}  // namespace platform
