/*
 * Takes a FolderLock on the program folder and hands it to the caller. Only HeldElsewhere counts
 * as failure: a box then names the folder and null is returned. Any other result returns the lock.
 */
#include "mainwindow/program_folder_lock.h"

#include <QDir>
#include <QString>

#include "core/program_title.h"
#include "platform/folder_lock.h"
#include "platform/program_folder.h"
#include "platform/ui/prompts.h"

std::unique_ptr<platform::FolderLock> TakeProgramFolder() {
  const QString folder = platform::ProgramFolder();
  auto lock = std::make_unique<platform::FolderLock>();
  if (lock->Take(folder) != platform::FolderLock::Result::HeldElsewhere) return lock;
  platform::MsgBox(QStringLiteral("The program is already running in this folder ( ") + QDir::toNativeSeparators(folder) +
                       QStringLiteral(" )"),
                   platform::MsgBoxButtons::Ok, kProgramTitle);
  return nullptr;
}
