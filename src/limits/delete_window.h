#pragma once
#include "core/widgets/delete_base.h"

// The kinds of window below: limit lines and loss/gain components.
const DeleteRows& DeleteLimitKind();
const DeleteRows& DeleteLosKind();

// Windows "Delete limitdefinition" and "Delete Loss/Gain Components": delete the definition
// named in the list together with all its points, at once and without a question.
class DeleteWindow : public DeleteBase {
  Q_OBJECT

 public:
  explicit DeleteWindow(const DeleteRows& kind, QWidget* parent = nullptr);
};
