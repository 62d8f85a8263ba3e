/*
 * Builds the tracking-generator panel and keeps it in step with AnalyzerSettings and
 * CorrectionSetup. The check box and the level field each open a LinkExchange first; a refused
 * exchange changes nothing and repaints the controls from the records. The field shows the stored
 * level plus UnitOffset, and an entry subtracts the offset again before clamping. Construction
 * sets DisplayState.TrackOpen to 1 and destruction sets it to 0.
 */
#include "mainwindow/panels/track.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <optional>

#include "core/numbers.h"
#include "core/records/records.h"
#include "core/widgets/mouse_up.h"
#include "core/widgets/panel_controls.h"
#include "link/analyzer_commands.h"
#include "link/link_exchange.h"

namespace {
// The stored level is kept within [-50, 1] before the unit offset is added for display.
constexpr double kLowestLevel = -50;  // dBm
constexpr double kHighestLevel = 1;
}  // namespace

track::track(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("track"));
  setWindowTitle(QStringLiteral("Tracking generator"));
  setAttribute(Qt::WA_DeleteOnClose);

  ctrack = new MouseUpCheck(QStringLiteral("Tracking-generator"), this, "ctrack");
  Text1 = new QLineEdit(this);
  Text1->setObjectName(QStringLiteral("Text1"));
  Label4 = new QLabel(this);
  Label4->setObjectName(QStringLiteral("Label4"));
  connect(ctrack, &MouseUpCheck::mouseUp, this, &track::ctrack_MouseUp);
  // Enter in the level field commits it through Text1_Enter.
  new NumericKeyFilter(Text1, [this] { Text1_Enter(); });

  auto* level = new QHBoxLayout;
  level->addWidget(Text1);
  level->addWidget(Label4);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ctrack);
  layout->addLayout(level);

  const WindowPlacementRecord& p = WindowPlacement;
  PlacePanel(this, p.TrackLeft, p.TrackTop, p.TrackWindowState);
  DisplayState.TrackOpen = 1;
  Refresh();  // a loaded panel is shown, and so painted
}

track::~track() { DisplayState.TrackOpen = 0; }

void track::ctrack_MouseUp() {
  LinkExchange exchange;
  // Refresh puts the tick back to the value in the record, so a click refused here leaves no stray
  // tick.
  if (!exchange) return Refresh();
  AnalyzerSettings.TrackGenOn = Ticked(ctrack);
  SetTrackGen();
}

void track::Text1_Enter() {
  LinkExchange exchange;
  if (!exchange) return Refresh();
  float& level = AnalyzerSettings.TrackGenLevel;
  const float offset = CorrectionSetup.UnitOffset;
  // With offset 10, the text "5" stores -5 and "-70" gives -80, clamped to -50 and shown as -40.0.
  // Text that is not a number, or not finite, keeps the current level.
  double entered = level;
  if (const std::optional<double> number = ParseLocaleNumber(Text1->text())) entered = *number - offset;
  if (!std::isfinite(entered)) entered = level;
  level = static_cast<float>(std::clamp(entered, kLowestLevel, kHighestLevel));
  SetTrackGenLevel();
  // Writes the clamped value back, so the field shows the level that was actually applied.
  Text1->setText(FormatNumber(AnalyzerSettings.TrackGenLevel + offset, "###0.0"));
  QApplication::beep();
}

void track::Refresh() {
  Label4->setText(CorrectionSetup.UnitName.TrimmedRight());
  Text1->setText(FormatNumber(CorrectionSetup.UnitOffset + AnalyzerSettings.TrackGenLevel, "###0.0"));
  ctrack->setChecked(AnalyzerSettings.TrackGenOn != 0);
}
