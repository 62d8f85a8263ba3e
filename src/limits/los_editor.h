#pragma once
#include "limits/definition_editor.h"

class MouseUpOption;

// Window "Loss/Gain Components": edits an antenna, a loss or a gain component of the measuring
// chain. Gains are stored negated, so the window shows and takes them with the opposite sign.
class losdef : public DefinitionEditor {
  Q_OBJECT

 public:
  explicit losdef(QWidget* parent = nullptr);

  // A mouse button released over the kind's option button.
  void Option1_MouseUp(int kind);

  MouseUpOption* Option1[3] = {};  // "Antenna", "Loss component", "Gain component"

 protected:
  float ShownLevel(float stored) const override;
  std::optional<float> StoredLevel(double typed) const override;
  void PaintOwnControls() override;
  limits::GraphStyle Style() const override;

 private:
  void ShowDistance(bool shown);
};
