/*
 * Lists the named tools absent from PATH and reads whether the environment demands them, so
 * SKIP_UNLESS_TOOLS can choose between skipping and failing.
 */
#include "support/required_tools.h"

#include <QStandardPaths>
#include <cstdlib>
#include <cstring>

QString MissingTools(const QStringList& tools) {
  QStringList missing;
  for (const QString& tool : tools)
    if (QStandardPaths::findExecutable(tool).isEmpty()) missing << tool;
  return missing.join(QStringLiteral(", "));
}

bool ToolsRequired() {
  const char* value = std::getenv("QUARNEL_REQUIRE_TOOLS");
  return value && *value && std::strcmp(value, "0") != 0;
}
