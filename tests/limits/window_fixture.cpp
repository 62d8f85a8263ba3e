#include "window_fixture.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableWidget>
#include <algorithm>

#include "core/window_services.h"
#include "mainwindow/window_catalog.h"
#include "mainwindow/window_registry.h"

void LimitWindowTest::SetUp() {
  LimitsTest::SetUp();
  WindowServices = WindowServicesRecord{};
  RegisterProgramWindows();
  UseDatabase();
}

void LimitWindowTest::TearDown() {
  CloseWindows();
  LimitsTest::TearDown();
}

void LimitWindowTest::OpenWindow(const QString& name) { ::OpenWindow(name); }

void LimitWindowTest::CloseWindows() {
  for (const char* name : {"newlim", "newlos", "dellim", "dellos", "Limitdef", "losdef"})
    while (QWidget* w = FindWindow(QString::fromLatin1(name))) delete w;
}

void LimitWindowTest::Click(QWidget* w) {
  const QPointF at(std::min(8.0, w->width() / 2.0), w->height() / 2.0);
  QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(w, &release);
}

void LimitWindowTest::PressKey(QWidget* w, int key, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(w, &release);
}

void LimitWindowTest::Type(QWidget* w, const QString& text) {
  for (QChar c : text) PressKey(w, c.toUpper().unicode(), QString(c));
}

void LimitWindowTest::PressEnter(QWidget* w) { PressKey(w, Qt::Key_Return, QStringLiteral("\r")); }

void LimitWindowTest::Choose(QComboBox* box, const QString& name) {
  box->setEditText(name);
  Click(box->lineEdit());
}

QStringList LimitWindowTest::Rows(const QTableWidget* grid) {
  QStringList rows;
  for (int row = 0; row < grid->rowCount(); ++row) {
    const QTableWidgetItem* f = grid->item(row, 0);
    const QTableWidgetItem* l = grid->item(row, 1);
    rows << (f ? f->text() : QString()) + u' ' + (l ? l->text() : QString());
  }
  return rows;
}

void LimitWindowTest::Snapshot(QWidget* window, const QString& name) {
  window->grab().save(QStringLiteral("/tmp/%1.png").arg(name));
}
