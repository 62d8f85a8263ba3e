/*
 * Writes a /bin/sh script and makes it executable for its owner; a gtest assertion ends the helper
 * when either step fails.
 */
#include "support/shell_script.h"

#include <gtest/gtest.h>

#include <QFile>

void WriteShellScript(const QString& path, const QString& body) {
  QFile::remove(path);
  QFile script(path);
  ASSERT_TRUE(script.open(QIODevice::WriteOnly)) << path.toStdString();
  script.write(QByteArrayLiteral("#!/bin/sh\n") + body.toUtf8());
  script.close();
  ASSERT_TRUE(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));
}
