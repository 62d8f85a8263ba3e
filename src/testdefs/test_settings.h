#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/records/test_definition.h"
#include "core/widgets/stored_lists.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class MouseUpOption;

// Window "Test-Settings": shows one EMC test definition and stores every choice and entry into
// its row at once; there is no OK or Cancel. It writes only the table and its own working
// values, never the run's records, so showing or editing a test during a run leaves the run as
// it was loaded.
class test : public QWidget {
  Q_OBJECT

 public:
  explicit test(QWidget* parent = nullptr);
  ~test() override;

  // Fills every control from the shown row.
  void Refresh();
  // Makes the test of that name (trimmed) the shown row, when there is one, and repaints.
  void ShowTest(const QString& name);
  void Form_Activate();
  void Form_Deactivate();

  // Lists: the name shown is looked up (Enter, a mouse release, or an entry picked).
  void DBCombo1_Confirm();  // test
  void DBCombo2_Confirm();  // configuration
  void DBCombo3_Confirm();  // peak limit
  void DBCombo4_Confirm();  // average limit
  void DBCombo5_Confirm();  // unit
  void att_MouseUp(int index);
  void detect_MouseUp(int index);
  void rbw_MouseUp(int index);
  void omode_MouseUp(int index);
  void oactive_Click(int index);
  void Command1_MouseUp();  // clears the average limit
  void Command2_Click();    // clears the peak limit
  void Command3_MouseUp();  // clears the configuration

  // Entry fields: Enter and leaving the box apply its text.
  void Text1_Apply();  // start frequency
  void Text2_Apply();  // stop frequency
  void Text3_Apply();  // reference level in the test's unit, attenuator included
  void Text4_Apply();  // level margin
  void Text5_Apply();  // measuring time

  // The run parameters of the shown row, as the last repaint read them.
  uint8_t EmcMode = kEmcModeSweepAndStep;
  bool HorizontalEnabled = false;
  bool VerticalEnabled = false;
  float LevelDist = 0;
  int16_t MeasTime = 0;
  uint8_t LimitReference = 0;

  QComboBox* DBCombo1 = nullptr;
  QLineEdit* Text1 = nullptr;
  QLineEdit* Text2 = nullptr;
  QLineEdit* Text3 = nullptr;
  QLineEdit* Text4 = nullptr;
  QLineEdit* Text5 = nullptr;
  QComboBox* DBCombo2 = nullptr;
  QComboBox* DBCombo3 = nullptr;
  QComboBox* DBCombo4 = nullptr;
  QComboBox* DBCombo5 = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* Command3 = nullptr;
  std::array<MouseUpOption*, 5> att{};
  std::array<MouseUpOption*, 3> rbw{};
  std::array<MouseUpOption*, 2> detect{};
  std::array<MouseUpOption*, 2> omode{};
  std::array<MouseUpOption*, 2> oactive{};
  QCheckBox* Check1 = nullptr;  // avdet
  QCheckBox* Check2 = nullptr;  // horizontal
  QCheckBox* Check3 = nullptr;  // vertical
  QCheckBox* Check4 = nullptr;  // ambient; hidden for a database without the field

 private:
  void BuildControls();
  void ConnectControls();
  bool HasRows() const;
  bool HasCurrentRow() const;
  // The name of the shown row, as stored; empty when there is none.
  QString ShownName() const;
  // Reads the table anew, keeping the shown row when it still exists.
  bool ReadTests();
  // Reads the tests and the lists of configurations, limit lines and units; false, with why,
  // when one cannot be read.
  bool ReadLists(QString* error);
  // Stores the values into the shown row and reads it back; false, storing nothing, when there
  // is no shown row or the database refuses. A refusal (tests that could not be read included)
  // shows what is stored again and tells the user; the window may have been closed meanwhile,
  // so the caller leaves it alone then. Tests not read yet are read first: the window then shows
  // what is stored, and the values are not stored into a test the user had not seen.
  bool Store(const QList<QPair<QString, QVariant>>& values);
  // What is stored: the shown row, or nothing at all when no test could be read.
  void ShowStored();
  // Stores the field, then repaints (a refusal has repainted already).
  void StoreAndRefresh(const QString& field, const QVariant& value);
  void StoreTruth(const QString& field, QCheckBox* box);
  void StoreListChoice(platform::Recordset& list, const QString& nameField, const QString& shown, const QString& field,
                       const std::function<QVariant()>& value);
  // Keeps the stop frequency at least 1 MHz above the start after an entry in `entered`.
  void KeepOneMegahertz(QLineEdit* entered);

  platform::Database database_;
  platform::Recordset Data1;  // table test: the shown row
  platform::Recordset Data2;  // table config
  platform::Recordset Data3;  // table LimitHead
  platform::Recordset Data4;  // table unit
  StoredLists lists_;
  bool ambientField_ = false;
  // Event handling that must end before the window's members do.
  std::vector<QObject*> windowEvents_;
  bool applying_ = false;  // an entry is being applied: leaving the box then applies nothing
};
