/*
 * losdef is the DefinitionEditor for antennas, loss components and gain components. Three
 * exclusive option buttons pick the kind stored in the head row's LosType field. PaintOwnControls
 * reads that kind and sets EditorState.LosSign. ShownLevel and StoredLevel multiply by LosSign,
 * and Style uses it to draw gains downward. Choosing a kind writes it and refreshes, which runs
 * PaintOwnControls again.
 */
#include "limits/los_editor.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "core/conversions.h"
#include "core/main_database_tables.h"
#include "core/records/records.h"
#include "core/widgets/mouse_up.h"
#include "core/widgets/panel_controls.h"

namespace {
constexpr const char* kKindCaptions[] = {"Antenna", "Loss component", "Gain component"};
}  // namespace

losdef::losdef(QWidget* parent)
    : DefinitionEditor(definitions::LosTables(), QStringLiteral("losdef"), QStringLiteral("Loss/Gain Components"),
                       EditorState.CurrentLosName,
                       {EditorState.LosGraphFreqMin, EditorState.LosGraphFreqMax, EditorState.LosGraphLevelMin,
                        EditorState.LosGraphLevelMax},
                       parent) {
  auto* own = new QHBoxLayout;
  auto* group = new QButtonGroup(this);
  // Button ids 0 to 2 equal the stored kind values: 0 antenna, 1 loss, 2 gain. kKindCaptions keeps
  // the same order.
  for (int k = 0; k < 3; ++k) {
    Option1[k] = new MouseUpOption(QString::fromLatin1(kKindCaptions[k]), this, "Option1", k);
    group->addButton(Option1[k], k);
    own->addWidget(Option1[k]);
    connect(Option1[k], &MouseUpOption::mouseUp, this, &losdef::Option1_MouseUp);
  }
  Load(own);
}

// Example: a gain stored as -10, with LosSign -1, is shown as 10.
float losdef::ShownLevel(float stored) const { return stored * static_cast<float>(EditorState.LosSign); }

// Typing 10 for a gain stores -10; for an antenna or a loss the typed value is stored unchanged.
std::optional<float> losdef::StoredLevel(double typed) const { return CSngChecked(typed * EditorState.LosSign); }

limits::GraphStyle losdef::Style() const {
  limits::GraphStyle style;
  style.shown = [this](float stored) { return ShownLevel(stored); };
  style.downward = EditorState.LosSign < 0;
  return style;
}

void losdef::ShowDistance(bool shown) {
  Text3->setVisible(shown);
  Label3->setVisible(shown);
}

void losdef::PaintOwnControls() {
  const std::optional<int32_t> kind = WholeField(Data2, main_columns::LosType);
  // Only kinds 0 to 2 may index Option1. Any other value, or a null field, falls through to the
  // no-kind case.
  if (kind && *kind >= 0 && *kind <= 2) {
    Option1[*kind]->setChecked(true);
    // The distance field and its label show only for antennas.
    ShowDistance(*kind == 0);
    EditorState.LosSign = *kind == 2 ? -1 : 1;
    return;
  }
  // A component without a kind is shown and edited as a loss: the stored level is the
  // correction to add, whatever was shown before.
  TurnOffAll(Option1);
  ShowDistance(false);
  EditorState.LosSign = 1;
}

void losdef::Option1_MouseUp(int kind) {
  // The distance field shows or hides at once, even when the write is then refused.
  ShowDistance(kind == 0);
  if (!WriteHeadField(main_columns::LosType, kind)) return;
  Refresh();
}
