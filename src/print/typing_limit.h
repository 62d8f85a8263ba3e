#pragma once
#include <QObject>
#include <functional>

class QKeyEvent;
class QWidget;

// True when a key would type past a limit: a key that types a character, or Enter (a line
// break of `lineBreakLength` characters; 0: Enter is not counted), when the text as `length`
// counts it would then hold more than `limit` characters. Backspace, Delete, navigation,
// selection and shortcuts are never refused.
bool TypesPastLimit(const QKeyEvent& key, qsizetype length, int limit, int lineBreakLength);

// Discards the keys of a text box that would type past the limit.
class TypingLimit : public QObject {
 public:
  TypingLimit(QWidget* box, std::function<qsizetype()> length, int limit, int lineBreakLength);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<qsizetype()> length_;
  int limit_;
  int lineBreakLength_;
};
