#pragma once
#include <QWidget>

#include "platform/db/database.h"
#include "platform/db/recordset.h"

class QComboBox;
class QGroupBox;
class QPushButton;
class MouseUpCheck;
class MouseUpOption;

// The panel "Display Mode": the analyzer's read mode, its calculation of average and max hold,
// "Save A -> B", its settings memories, the traces and limit lines the plot shows, and the
// max-hold and the average limit line. It keeps no state of its own; Refresh reloads every
// control from the records and resolves the two limit lines against table LimitHead (against
// the rows read before while it cannot be read, never waiting for it).
// A choice refused while another exchange with the unit waits for window events puts the
// controls back to the records. A pick of a limit line is taken whole (its number, name, log
// flag and distance), or refused with the reason when no rows were ever read (said as the
// Measurement panel says it, once the link is free).
//
// Option arrays share one objectName ("odet", "omemb") and carry their index in the property
// "index".
class detec : public QWidget {
  Q_OBJECT

 public:
  // Loads the panel: places it from WindowPlacement, sets DetecOpen, opens its data source and
  // paints it.
  explicit detec(QWidget* parent = nullptr);
  // Unload: clears DetecOpen.
  ~detec() override;

  void Refresh();

  MouseUpOption* odet(int index) const;   // 0 to 4
  MouseUpOption* omemb(int index) const;  // 0 to 2

  void odet_MouseUp(int index);
  void Check7_MouseUp();
  void Command4_MouseUp();
  void Command1_Click();
  void cset_Click();
  void Command2_MouseUp();
  void Command3_MouseUp();
  void ViewCheck_MouseUp(MouseUpCheck* box);  // Check1, Check2, Check3, Check5, Check6
  void omemb_MouseUp(int index);
  void DBCombo1_Confirm();  // Enter, or a mouse button released over the box
  void DBCombo2_Confirm();

  QGroupBox* Frame1;  // "Analyzer"
  QGroupBox* Frame3;  // "Settings"
  QGroupBox* Frame4;  // "Read / View"
  MouseUpCheck* Check7;
  QPushButton* Command4;
  QPushButton* Command1;
  QComboBox* cset;
  QPushButton* Command2;
  QPushButton* Command3;
  MouseUpCheck* Check1;
  MouseUpCheck* Check2;
  MouseUpCheck* Check3;
  MouseUpCheck* Check5;
  MouseUpCheck* Check6;
  QComboBox* DBCombo1;  // max-hold limit line
  QComboBox* DBCombo2;  // average limit line

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Form_Load();
  bool HasRows() const;
  // A pick of `box` sets `limitNr`; refused, the box shows `inUse` again.
  void ConfirmLimit(QComboBox* box, int32_t& limitNr, const QString& inUse);
  void ShowLimitLines();
  // Reads the limit lines into Data1 and both lists; rows that cannot be read now stay as read
  // before. True when rows are there (read now or before); else `error` says why.
  bool ReadLimitLines(QString* error);

  MouseUpOption* odet_[5] = {};
  MouseUpOption* omemb_[3] = {};

  platform::Database database_;
  platform::Recordset Data1;  // LimitHead
};
