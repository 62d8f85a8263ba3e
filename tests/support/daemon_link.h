#pragma once
#include <QString>

class QProcess;

// Waits (up to 5 s) until the emulator daemon has put the symlink to its pseudo-terminal at
// `path`; false when it did not, or when the daemon ended first.
bool WaitForLink(const QString& path, QProcess& daemon);

// Ends the emulator daemon when it still runs (waits up to 5 s for it to exit).
void StopDaemon(QProcess& daemon);
