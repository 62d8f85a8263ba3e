#pragma once
#include <QWidget>

class QLabel;
class QLineEdit;
class MouseUpCheck;

// The panel "Tracking generator": switches the analyzer's tracking generator on or off and sets
// its output level, shown in the display unit. The panel checks no model: the commands send
// nothing to a unit without a tracking generator.
class track : public QWidget {
  Q_OBJECT

 public:
  // Loads the panel: places it from WindowPlacement, sets TrackOpen and paints it.
  explicit track(QWidget* parent = nullptr);
  // Unload: clears TrackOpen.
  ~track() override;

  void Refresh();

  void ctrack_MouseUp();
  void Text1_Enter();

  MouseUpCheck* ctrack;
  QLineEdit* Text1;  // output level in the display unit
  QLabel* Label4;    // name of the display unit
};
