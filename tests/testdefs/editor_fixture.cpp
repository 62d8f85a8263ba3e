#include "editor_fixture.h"

#include "core/records/records.h"
#include "core/window_registry.h"
#include "testdefs/editor_windows.h"

void EditorWindowTest::SetUp() {
  MainDatabaseTest::SetUp();
  // A database of the current version, whose tests have the field `ambient`.
  DatabaseState.DbVersion = 1.1f;
  RegisterTestdefWindows();
}

void EditorWindowTest::TearDown() {
  CloseWindows();
  MainDatabaseTest::TearDown();
}

void EditorWindowTest::CloseWindows() {
  for (const char* name : {"test", "configdef", "newtest", "newconf", "deltest", "delconf"})
    while (QWidget* w = FindWindow(QString::fromLatin1(name))) delete w;
}
