/*
 * Resolves the program folder: a folder set by SetProgramFolder wins, otherwise the executable's
 * folder, or the working directory when no QCoreApplication exists yet.
 */
#include "platform/program_folder.h"

#include <QCoreApplication>
#include <QDir>

namespace platform {

namespace {
QString& Override() {
  static QString folder;
  return folder;
}
}  // namespace

QString ProgramFolder() {
  if (!Override().isEmpty()) return Override();
  if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
  return QDir::currentPath();
}

void SetProgramFolder(const QString& folder) { Override() = folder; }

}  // namespace platform
