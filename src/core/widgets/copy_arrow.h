#pragma once
#include <QColor>
#include <QWidget>

// A downward arrow between two controls, showing which way a copy goes.
class CopyArrow : public QWidget {
 public:
  CopyArrow(QWidget* parent, const char* name, const QColor& color);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor color_;
};
