#pragma once
#include <memory>

namespace platform {
class FolderLock;
}

// One program per program folder: two would overwrite each other's setting.def. Takes the
// program folder for this run; the main window holds it until it unloads, and the system
// releases it when the program ends in any other way. Null when the program already runs in
// that folder: the box "The program is already running in this folder ( folder )" says so, and
// this start goes no further. A folder that takes no lock at all (on some network shares) is
// run in without one.
std::unique_ptr<platform::FolderLock> TakeProgramFolder();
