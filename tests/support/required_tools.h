#pragma once
// Tests that need a command-line tool (poppler's pdftotext, pdfinfo, pdftoppm, pdftocairo):
// without it they skip, except where every tool must be installed (QUARNEL_REQUIRE_TOOLS set,
// as ./test.sh and CI set it after scripts/install-deps): there a missing tool fails the test.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

// The tools of the list that are not on PATH, comma-separated; empty when all are there.
QString MissingTools(const QStringList& tools);
// QUARNEL_REQUIRE_TOOLS is set to anything but "" or "0".
bool ToolsRequired();

// In a test body: skips (or fails, see above) unless every named tool is installed.
#define SKIP_UNLESS_TOOLS(...)                                                                      \
  do {                                                                                             \
    const QString quarnel_missing_tools = MissingTools({__VA_ARGS__});                             \
    if (!quarnel_missing_tools.isEmpty()) {                                                        \
      if (ToolsRequired())                                                                         \
        FAIL() << "missing " << quarnel_missing_tools.toStdString() << " (scripts/install-deps)";  \
      GTEST_SKIP() << "missing " << quarnel_missing_tools.toStdString() << " (scripts/install-deps)"; \
    }                                                                                              \
  } while (0)
