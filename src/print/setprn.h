#pragma once
#include <QWidget>
#include <cstdint>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class UncoverWatch;

// Window "Printer settings": the print options and the page headline, with the preview
// following every change; "&Print" prints the page on the printer chosen in "Printer setup".
class setprn : public QWidget {
  Q_OBJECT

 public:
  explicit setprn(QWidget* parent = nullptr);

  // The paint step: the controls from the options and the headline, then the preview.
  void Form_Paint();
  // "&Print": prints; only a printed page closes the two windows.
  void Command1_Click();
  // "&Cancel": closes the two windows.
  void Command2_Click();

  QLabel* Label1 = nullptr;
  QLineEdit* Text1 = nullptr;
  QCheckBox* Check1 = nullptr;  // "Print Cursor"
  QCheckBox* Check5 = nullptr;  // "Date"
  QCheckBox* Check7 = nullptr;  // "Color"
  QCheckBox* Check6 = nullptr;  // "Notes"
  QCheckBox* Check2 = nullptr;  // "Vertical"
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QCheckBox* Option(const char* name, const QString& caption, uint8_t& option, bool repaint, int left, int top,
                    int width, int height);
  void TakeHeadline();
  void Close();

  UncoverWatch* uncover_ = nullptr;
  bool paintPending_ = false;
};
