/*
 * Turns a database error into the kind of failure the user is told about, and shows it in a
 * critical message box. FileFailureOf checks for a busy file before a missing one, and counts any
 * other error as a file not of this program.
 */
#include "storage/unreadable_file.h"

#include <QChar>

#include "platform/db/database.h"
#include "platform/ui/prompts.h"

FileFailure FileFailureOf(const QString& error) {
  if (platform::IsBusyError(error)) return FileFailure::InUse;
  if (platform::IsMissingFileError(error)) return FileFailure::Missing;
  return FileFailure::NotOurs;
}

void SayFileCannotBeRead(const QString& path, FileFailure failure, const QString& reason) {
  QString text;
  switch (failure) {
    case FileFailure::InUse: text = QStringLiteral("The file is in use by another program ( ") + path + QStringLiteral(" )"); break;
    case FileFailure::Missing: text = QStringLiteral("The file is missing ( ") + path + QStringLiteral(" )"); break;
    case FileFailure::NotOurs:
      // QChar(13), a carriage return, puts the path on a line of its own, where the other kinds
      // keep it in brackets.
      text = QStringLiteral("The file is not a measurement or EMC result file:") + QChar(13) + path;
      break;
  }
  if (!reason.isEmpty()) text += QChar(13) + reason;
  platform::MsgBox(text, platform::MsgBoxButtons::Ok, QStringLiteral("Select Measurement"),
                   platform::MsgBoxIcon::Critical);
}
