#pragma once
#include <QWidget>

#include "platform/db/database.h"
#include "platform/db/recordset.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class MouseUpCheck;
class MouseUpOption;

// The panel "Measurement": span, resolution bandwidth, attenuator, video filter, level scale,
// centre frequency, reference level, display unit, measuring-chain configuration and the
// loss/gain correction switch. It keeps no state of its own: each action writes the records and
// sends its setting; Refresh reloads every control from the records.
// A choice refused while another exchange with the unit waits for window events puts the
// controls back to the records. A pick from a list is taken whole (a configuration's name,
// devices and distance; a unit's name and offset), or refused with the reason when the rows it
// needs were never read; the reason is said once the pick has let the link go, so that Auto
// reads on while it is open.
//
// Option arrays share one objectName ("ospan", "obw", "oatt") and carry their index in the
// property "index".
class measur : public QWidget {
  Q_OBJECT

 public:
  // Loads the panel: opens its data sources on the main database, places it from
  // WindowPlacement, sets MeasurOpen and paints it.
  explicit measur(QWidget* parent = nullptr);
  // Unload: clears MeasurOpen.
  ~measur() override;

  // The paint handler: every control from the records, the configuration and the unit
  // resolved against the main database, or against the rows read before while it cannot be
  // read. It never waits for a main database that another program holds.
  void Refresh();

  MouseUpOption* ospan(int index) const;  // 0 to 11
  MouseUpOption* obw(int index) const;    // 0 to 2
  MouseUpOption* oatt(int index) const;   // 0 to 4

  void ospan_MouseUp(int index);
  void obw_MouseUp(int index);
  void oatt_MouseUp(int index);
  void CVideo_Click();
  void db_Click();
  void Check1_MouseUp();
  void Text1_Enter();
  void Text2_Enter();
  void DBCombo1_Confirm();  // Enter, or a mouse button released over the box
  void DBCombo2_Confirm();

  QGroupBox* Frame1;  // "Span"
  QGroupBox* Frame2;  // "Bandwidth"
  QGroupBox* Frame3;  // "Attenuator"
  QCheckBox* CVideo;
  QCheckBox* db;
  MouseUpCheck* Check1;
  QLineEdit* Text1;  // centre frequency; the toolbox writes it too
  QLineEdit* Text2;  // reference level in the display unit, attenuator included
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;
  QComboBox* DBCombo1;  // display unit
  QComboBox* DBCombo2;  // configuration

 private:
  void Form_Load();
  void RepaintTrack();
  void ShowConfiguration();
  void ShowDistance(bool shown);
  void ShowUnit();
  // Read the unit rows, or the configurations with the components they are resolved against,
  // into the sources; rows that cannot be read now stay as read before. True when all are there
  // (read now or before); else `error` says why.
  bool ReadUnits(QString* error);
  bool ReadConfigurations(QString* error);
  bool HasRows(const platform::Recordset& rows) const;

  MouseUpOption* ospan_[12] = {};
  MouseUpOption* obw_[3] = {};
  MouseUpOption* oatt_[5] = {};

  platform::Database database_;
  platform::Recordset Data1;  // unit
  platform::Recordset Data2;  // config
  platform::Recordset Data3;  // loshead
};
