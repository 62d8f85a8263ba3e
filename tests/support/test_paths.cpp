/*
 * Joins a relative path onto the source or build directory that the build defines.
 */
#include "support/test_paths.h"

QString SourcePath(const QString& relative) {
  return QString::fromUtf8(QUARNEL_SOURCE_DIR) + "/" + relative;
}

QString BinPath(const QString& relative) {
  return QString::fromUtf8(QUARNEL_BIN_DIR) + "/" + relative;
}
