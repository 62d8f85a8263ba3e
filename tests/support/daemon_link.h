#pragma once
#include <QString>

class QProcess;

// Waits up to 5 s for the emulator daemon to link its pseudo-terminal at `path`; false when it
// ends first or the link does not come.
bool WaitForLink(const QString& path, QProcess& daemon);
