#pragma once
#include "limits/definition_editor.h"

class MouseUpCheck;
class QCheckBox;

// Window "Limit - definition": edits a limit line in the display unit the line names. Levels
// are stored in dBmW; the unit's offset, in whole dB, is added to show them and taken off what
// is typed.
class Limitdef : public DefinitionEditor {
  Q_OBJECT

 public:
  explicit Limitdef(QWidget* parent = nullptr);

  void DBCombo2_Apply();
  void Check1_Click();
  void Check2_Click();

  QComboBox* DBCombo2 = nullptr;  // display unit
  MouseUpCheck* Check1 = nullptr;  // "Radiated"
  MouseUpCheck* Check2 = nullptr;  // "Logarithmic def."

 protected:
  float ShownLevel(float stored) const override;
  std::optional<float> StoredLevel(double typed) const override;
  bool ReadOwnLists(QString* error) override;
  bool CanPaint() const override;
  void PaintOwnControls() override;
  limits::GraphStyle Style() const override;
  void ShowBoundFields() override;

 private:
  // Writes the check box's state into its flag of the current line when the user changed it;
  // false when the database refused it (the window then shows the stored line again).
  bool StoreFlag(const QString& field, const QCheckBox* box);
  int UnitRows() const;
  // Finds the unit row of that name (whole, letter case ignored); false when there is none.
  bool FindUnit(const QString& name);
  void TakeUnitOffset();

  platform::Recordset Data3;  // table unit
};
