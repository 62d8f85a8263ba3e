#pragma once
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <cstdint>

#include "core/widgets/mouse_up.h"
#include "display/drawing_area.h"

// The plot window "Measurement Display": the plot (Picture1), the level axis strip on its left
// (Picture2), the frequency axis strip under it (Picture3) and the legend column on its right
// (Picture4) with the legends, the cursor readouts, three buttons and the "Log" and "Economic"
// boxes. Controls carry their names as object names.
//
// The window draws nothing by itself: the renderer and the cursors draw into the areas'
// backing images, and painting only copies those to the screen.
class grafik : public QWidget {
  Q_OBJECT

 public:
  explicit grafik(QWidget* parent = nullptr);
  ~grafik() override;

  // Places the window from WindowPlacement, lays out its areas and sets the two boxes from
  // LogAxis and Economic.
  void Form_Load();
  // Minimum size and layout in the normal state; horizontal scales in every state.
  void Form_Resize();
  void Check1_MouseUp();
  void Check2_MouseUp();
  // Button: the mouse buttons held (1 left, 2 right, 4 middle); X, Y in plot coordinates.
  void Picture1_MouseMove(int16_t button, int16_t shift, float x, float y);
  // A double-click on the plot: reads the analyzer again in Normal mode, asks for a redraw in
  // the EMC modes.
  void Picture1_DblClick();
  // "CA -> PK": cursor 1 to the highest point of the shown live traces.
  void Command1_MouseUp();
  // "CA = CF": the analyzer's centre frequency to the frequency of cursor 1.
  void Command2_Click();
  // "2 * CF": the analyzer's centre frequency doubled.
  void Command3_Click();

  DrawingArea* Picture1() const { return picture1_; }
  DrawingArea* Picture2() const { return picture2_; }
  DrawingArea* Picture3() const { return picture3_; }
  QWidget* Picture4() const { return picture4_; }
  QLabel* Label(const char* name) const;  // any label by its name ("Label4", "freqa", ...)
  QPushButton* Command1() const { return command1_; }
  QPushButton* Command2() const { return command2_; }
  QPushButton* Command3() const { return command3_; }
  QCheckBox* Check1() const { return check1_; }
  QCheckBox* Check2() const { return check2_; }

  // The window's size in twips, as the layout reads it back.
  int WidthTwips() const;
  int HeightTwips() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void LayOut();
  bool IsNormalState() const;

  DrawingArea* picture1_ = nullptr;
  DrawingArea* picture2_ = nullptr;
  DrawingArea* picture3_ = nullptr;
  QWidget* picture4_ = nullptr;
  QPushButton* command1_ = nullptr;
  QPushButton* command2_ = nullptr;
  QPushButton* command3_ = nullptr;
  MouseUpCheck* check1_ = nullptr;
  MouseUpCheck* check2_ = nullptr;
  bool inResize_ = false;
};

// The plot window when it is open, else null.
grafik* FindGrafik();
// The plot window; when it is not open it is created, loaded and shown.
grafik& Grafik();
