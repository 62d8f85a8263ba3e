#pragma once
// The limit windows on a real main database, opened through the window registry as the menu
// opens them, driven by real key and mouse events.
#include <QApplication>
#include <QComboBox>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "limits_fixture.h"

class QTableWidget;

class LimitWindowTest : public LimitsTest {
 public:
  template <typename Window>
  static Window* Found(const char* name) {
    return FindOpenWindow<Window>(name);
  }

 protected:
  void SetUp() override;
  void TearDown() override;

  // The window of that name, opened when needed, then repainted (as its menu item does).
  template <typename Window>
  Window& Open(const char* name) {
    return OpenNamedWindow<Window>(name);
  }
  static void CloseWindows();

  static void Click(QWidget* w);
  static void Type(QWidget* w, const QString& text);
  static void PressKey(QWidget* w, int key, const QString& text = {});
  static void PressEnter(QWidget* w);
  // Shows a name in a list box and releases a mouse button over it.
  static void Choose(QComboBox* box, const QString& name);
  // The texts of a point list, "frequency level" per row.
  static QStringList Rows(const QTableWidget* grid);
};
