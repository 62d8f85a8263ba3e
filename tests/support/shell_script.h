#pragma once
#include <QString>

// Writes an executable /bin/sh script at `path` (replacing what is there) with `body` after its
// first line; a test that cannot write it fails.
void WriteShellScript(const QString& path, const QString& body);
