#pragma once
#include <QString>

class QFrame;
class QLabel;
class QPushButton;
class QWidget;

// Plain controls of the program's windows, each carrying its name as objectName so that tests
// and handlers find it by name.

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text);
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text = QString());
// A horizontal rule that separates groups of controls.
QFrame* MakeLine(QWidget* parent, const char* name);
