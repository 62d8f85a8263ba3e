#pragma once
#include <QFrame>
#include <QWidget>

// The frame of the configuration window: a line joins the controls stacked in it, from the top
// one to the bottom one, through their middle.
class ChainFrame : public QFrame {
 public:
  ChainFrame(QWidget* parent, const char* name);
  void Join(QWidget* top, QWidget* bottom, QWidget* middle);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget* top_ = nullptr;
  QWidget* bottom_ = nullptr;
  QWidget* middle_ = nullptr;
};

// The antenna drawn between the device under test and position A while A holds an antenna.
class AntennaMarker : public QWidget {
 public:
  AntennaMarker(QWidget* parent, const char* name);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};
