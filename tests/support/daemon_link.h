#pragma once
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

class QProcess;

// Starts the analyzer-emulator daemon with "--link" `link` and `options`, and waits (up to 5 s)
// until it has put the symlink to its pseudo-terminal at `link`. A failure says whether the
// daemon did not start or made no link, with what it wrote to its error output.
::testing::AssertionResult StartDaemon(QProcess& daemon, const QString& link, const QStringList& options);

// Waits (up to 5 s) until the emulator daemon has put the symlink to its pseudo-terminal at
// `path`; false when it did not, or when the daemon ended first.
bool WaitForLink(const QString& path, QProcess& daemon);

// Ends the emulator daemon when it still runs (waits up to 5 s for it to exit).
void StopDaemon(QProcess& daemon);
