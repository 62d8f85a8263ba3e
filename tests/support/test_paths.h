#pragma once
#include <QString>

// Paths of the checkout and of the build's program folder, for tests that need real files.
QString SourcePath(const QString& relative);
QString BinPath(const QString& relative);
