#pragma once
#include <QString>

// The program's name and version: the start of the main window's caption, the About box's
// first line and the title of the program's own messages.
inline const QString kProgramTitle = QStringLiteral("Quarnel - V1.53");

// The main window's caption while no analyzer is connected.
inline QString OfflineCaption() { return kProgramTitle + QStringLiteral("       Offline"); }
