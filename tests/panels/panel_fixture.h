#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "emulator/analyzer.h"
#include "platform/clock.h"
#include "platform/ui/scripted_prompts.h"
#include "support/qstring_printer.h"

// The analyzer panels on the start-up records, with a main database made from
// data/default.sql (followed by the test's own rows), an analyzer emulator on the serial layer,
// a virtual clock and scripted prompts. The panels open through the window registry and the
// window services repaint them as the main window does: a panel that is not open is opened first.
class PanelTest : public ::testing::Test {
 public:
  template <typename Panel>
  static Panel* Found(const char* name) {
    for (QWidget* w : QApplication::allWidgets())
      if (w->objectName() == QLatin1String(name))
        if (auto* panel = qobject_cast<Panel*>(w)) return panel;
    return nullptr;
  }

 protected:
  void SetUp() override;
  void TearDown() override;

  // Builds the main database with `extraSql` after the seed rows and makes it DatabasePath.
  void UseDatabase(const QString& extraSql = {});
  // The port open at the unit's rate and the link online; the transcript cleared.
  void GoOnline(const std::string& model = "7340");
  // Command lines the unit heard since the last ClearLog.
  std::vector<std::string> Heard() const { return unit->ReceivedLines(); }

  // The panel of that name, opened when needed, then repainted (OpenWindow).
  template <typename Panel>
  Panel& Open(const char* name) {
    OpenPanel(name);
    return *Found<Panel>(name);
  }
  static void OpenPanel(const char* name);
  static void ClosePanels();

  // A press and release of a mouse button over the widget.
  static void Click(QWidget* w, Qt::MouseButton button = Qt::LeftButton);
  // Characters typed one by one (each a key press and release).
  static void Type(QWidget* w, const QString& text);
  static void PressKey(QWidget* w, int key, const QString& text = {});
  static void PressEnter(QWidget* w);
  // Replaces the text of a box, then presses Enter in it.
  static void Enter(QWidget* box, const QString& text);
  // Shows a name in a list combo box and releases a mouse button over it.
  static void Choose(QComboBox* box, const QString& name);

  platform::VirtualClock clock;
  platform::ScriptedPrompts prompts;
  QTemporaryDir dir;
  std::unique_ptr<emulator::Analyzer> unit;
};
