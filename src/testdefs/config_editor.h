#pragma once
#include <QString>
#include <QWidget>
#include <array>

#include "core/widgets/stored_lists.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"

class QComboBox;
class QLabel;

// Window "Configuration": shows one measuring chain, from the device under test through the
// components in positions A to E to the analyzer, and stores each component chosen at once.
// Position A takes any component and shows an antenna's distance; B to E take loss and gain
// components only.
class configdef : public QWidget {
  Q_OBJECT

 public:
  explicit configdef(QWidget* parent = nullptr);
  ~configdef() override;

  // Fills every control from the shown configuration.
  void Refresh();
  // Makes the configuration of that name (trimmed) the shown one, when there is one, and
  // repaints.
  void ShowConfig(const QString& name);
  void Form_Activate();
  void Form_Deactivate();
  void DBCombo1_Confirm();
  // Stores the component whose name the position's list shows (0 = A ... 4 = E).
  void Device_Confirm(int position);

  QComboBox* DBCombo1 = nullptr;  // configuration
  QWidget* Frame2 = nullptr;      // antenna marker
  QLabel* Label3 = nullptr;       // "Distance in m"
  QLabel* Label4 = nullptr;       // the antenna's distance
  // The lists of positions A to E: DBCombo6, DBCombo5, DBCombo4, DBCombo3, DBCombo2.
  std::array<QComboBox*, 5> devices{};

 private:
  bool HasRows() const;
  // The name of the shown configuration, as stored; empty when there is none.
  QString ShownName() const;
  bool ReadConfigs();
  // Reads the configurations and the lists of components; false, with why, when one cannot be
  // read.
  bool ReadLists(QString* error);
  void ShowAntenna(bool shown);
  platform::Recordset& ListOf(int position) { return position == 0 ? Data1 : Data3; }

  platform::Database database_;
  platform::Recordset Data2;  // table config: the shown row
  platform::Recordset Data1;  // every component: list of position A
  platform::Recordset Data3;  // loss and gain components: lists of positions B to E
  StoredLists lists_;
  QObject* activation_ = nullptr;
};
