#pragma once
#include "core/widgets/delete_base.h"

// The kinds of window below: tests and configurations.
const DeleteRows& DeleteTestKind();
const DeleteRows& DeleteConfigKind();

// Windows "Delete test" and "Delete Configurations": delete the row whose name the list shows,
// at once and without a question.
class DeleteDialog : public DeleteBase {
  Q_OBJECT

 public:
  explicit DeleteDialog(const DeleteRows& kind, QWidget* parent = nullptr);
};
