#pragma once
#include <QString>

namespace platform {

// The program's own folder: where setting.def, default.mdb and Autostore files live.
// The executable's folder unless a test set another.
QString ProgramFolder();
void SetProgramFolder(const QString& folder);  // empty restores the executable's folder

}  // namespace platform
