/*
 * Limitdef is the DefinitionEditor for limit lines, with a unit list read from the unit table into
 * Data3 and two flag check boxes. The unit named by the current line's head row sets
 * EditorState.LimitUnitOffset. ShownLevel adds that offset and StoredLevel takes it off, so levels
 * follow the line's unit only after PaintOwnControls or DBCombo2_Apply has read it. Picking a unit
 * writes its name into the head row and refreshes. The check boxes write their flags only when
 * their state differs from the stored value.
 */
#include "limits/limit_editor.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>

#include "core/blanks.h"
#include "core/conversions.h"
#include "core/main_database_tables.h"
#include "core/records/records.h"
#include "core/widgets/editor_writes.h"
#include "core/widgets/mouse_up.h"
#include "core/widgets/panel_controls.h"

namespace {
const QString kDbmw = QStringLiteral("dBmW");

// A null (invalid) field counts as unset, and any nonzero number counts as set.
bool FlagSet(const QVariant& v) { return v.isValid() && v.toDouble() != 0; }
}  // namespace

Limitdef::Limitdef(QWidget* parent)
    : DefinitionEditor(definitions::LimitTables(), QStringLiteral("Limitdef"), QStringLiteral("Limit - definition"),
                       EditorState.CurrentLimitName,
                       {EditorState.LimitGraphFreqMin, EditorState.LimitGraphFreqMax, EditorState.LimitGraphLevelMin,
                        EditorState.LimitGraphLevelMax},
                       parent) {
  DBCombo2 = MakeListCombo(this, "DBCombo2");
  // The list shows dBmW until a line's unit has been found.
  DBCombo2->setEditText(kDbmw);
  Check1 = new MouseUpCheck(QStringLiteral("Radiated"), this, "Check1");
  Check2 = new MouseUpCheck(QStringLiteral("Logarithmic def."), this, "Check2");
  auto* own = new QHBoxLayout;
  own->addWidget(DBCombo2);
  own->addWidget(Check1);
  own->addWidget(Check2);
  connect(Check1, &QCheckBox::clicked, this, &Limitdef::Check1_Click);
  connect(Check2, &QCheckBox::clicked, this, &Limitdef::Check2_Click);
  new ListComboEvents(DBCombo2, [this] { return UnitRows() > 0 && HeadRows() > 0; }, [this] { DBCombo2_Apply(); });
  Load(own);
}

bool Limitdef::ReadOwnLists(QString* error) {
  if (!Data3.Open(database_, main_tables::Unit)) {
    *error = RowsNotReadReason(database_, Data3);
    return false;
  }
  // The text shown before the refill is shown again afterwards, so rereading the list does not
  // change the visible unit.
  const QString shown = DBCombo2->currentText();
  FillList(DBCombo2, Data3, main_columns::UnitName);
  ShowText(DBCombo2, shown);
  return true;
}

int Limitdef::UnitRows() const { return Data3.IsOpen() ? Data3.RecordCount() : 0; }

bool Limitdef::CanPaint() const { return HeadRows() > 0 && UnitRows() > 0; }

// Example: a stored level of -30 with an offset of 107 is shown as 77.
float Limitdef::ShownLevel(float stored) const {
  return stored + static_cast<float>(EditorState.LimitUnitOffset);
}

// Example: typed 77 with an offset of 107 stores -30. The result is nullopt when the difference
// does not fit a float.
std::optional<float> Limitdef::StoredLevel(double typed) const {
  return CSngChecked(typed - EditorState.LimitUnitOffset);
}

limits::GraphStyle Limitdef::Style() const {
  limits::GraphStyle style;
  style.shown = [this](float stored) { return ShownLevel(stored); };
  // Only the logarithmic flag is set; downward stays false, because limit levels are not stored
  // negated.
  style.logarithmic = Check2->isChecked();
  return style;
}

bool Limitdef::FindUnit(const QString& name) {
  // With an empty name or no unit rows there is no search. A found row becomes Data3's current
  // record, which TakeUnitOffset then reads.
  return UnitRows() > 0 && !name.isEmpty() && Data3.FindFirst(main_columns::UnitName, QStringLiteral("="), name);
}

void Limitdef::TakeUnitOffset() {
  bool ok = false;
  const double offset = Data3.Field(main_columns::UnitOffset).toDouble(&ok);
  // An offset field that is not a number, or does not fit a long, gives 0, so levels are shown in
  // dBmW as stored.
  EditorState.LimitUnitOffset = ok ? CLngChecked(offset).value_or(0) : 0;
}

void Limitdef::PaintOwnControls() {
  Text3->setEnabled(Check1->isChecked());
  const QString unit = Data2.Field(main_columns::LimitUnit).toString();
  // A line whose unit is missing from the table is shown as dBmW with no offset.
  if (FindUnit(unit)) {
    ShowText(DBCombo2, unit);
    TakeUnitOffset();
  } else {
    ShowText(DBCombo2, kDbmw);
    EditorState.LimitUnitOffset = 0;
  }
}

void Limitdef::DBCombo2_Apply() {
  if (UnitRows() == 0 || HeadRows() == 0) return;
  const QString name = TrimBlanks(DBCombo2->currentText());
  // A name that is not in the unit table is not written, and the refresh then shows the stored
  // unit again. A refused write returns without refreshing.
  if (FindUnit(name)) {
    if (!WriteHeadField(main_columns::LimitUnit, name)) return;
    TakeUnitOffset();
  }
  Refresh();
}

// The check boxes write their flag only when the user changed it; showing a line sets them
// without writing.
bool Limitdef::StoreFlag(const QString& field, const QCheckBox* box) {
  // An unchanged state writes nothing and counts as success.
  if (box->isChecked() == FlagSet(Data2.Field(field))) return true;
  return WriteHeadField(field, box->isChecked());
}

void Limitdef::Check1_Click() {
  Text3->setEnabled(Check1->isChecked());
  StoreFlag(main_columns::Radiated, Check1);
}

void Limitdef::Check2_Click() {
  // Only a stored change redraws, because Style reads Check2 to decide how the points are joined.
  if (StoreFlag(main_columns::Logarithmic, Check2)) DrawEditor();
}

void Limitdef::ShowBoundFields() {
  DefinitionEditor::ShowBoundFields();
  // These boxes are set from code here. QCheckBox::clicked fires only on user clicks, so no write
  // follows.
  Check1->setChecked(FlagSet(Data2.Field(main_columns::Radiated)));
  Check2->setChecked(FlagSet(Data2.Field(main_columns::Logarithmic)));
}
