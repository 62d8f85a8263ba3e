/*
 * Sets the limit-window fixture up and tears it down, and forwards its input helpers to the shared
 * input events. CloseWindows deletes each open limit window by name, so no window outlives a test.
 */
#include "window_fixture.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableWidget>
#include <algorithm>

#include "core/window_registry.h"
#include "core/window_services.h"
#include "mainwindow/window_catalog.h"
#include "support/input_events.h"

void LimitWindowTest::SetUp() {
  LimitsTest::SetUp();
  // The window services record is reset before the windows are registered and the database is put
  // in use, so each test starts with fresh services.
  WindowServices = WindowServicesRecord{};
  RegisterProgramWindows();
  UseDatabase();
}

void LimitWindowTest::TearDown() {
  CloseWindows();
  LimitsTest::TearDown();
}

void LimitWindowTest::CloseWindows() {
  for (const char* name : {"newlim", "newlos", "dellim", "dellos", "Limitdef", "losdef"})
    while (QWidget* w = FindWindow(QString::fromLatin1(name))) delete w;
}

void LimitWindowTest::Click(QWidget* w) { input::Click(w); }
void LimitWindowTest::PressKey(QWidget* w, int key, const QString& text) { input::PressKey(w, key, text); }
void LimitWindowTest::Type(QWidget* w, const QString& text) { input::Type(w, text); }
void LimitWindowTest::PressEnter(QWidget* w) { input::PressEnter(w); }
void LimitWindowTest::Choose(QComboBox* box, const QString& name) { input::Choose(box, name); }

QStringList LimitWindowTest::Rows(const QTableWidget* grid) {
  QStringList rows;
  for (int row = 0; row < grid->rowCount(); ++row) {
    const QTableWidgetItem* f = grid->item(row, 0);
    const QTableWidgetItem* l = grid->item(row, 1);
    // A missing cell gives an empty text, so a row with no level reads as its frequency followed
    // by a space.
    rows << (f ? f->text() : QString()) + u' ' + (l ? l->text() : QString());
  }
  return rows;
}
