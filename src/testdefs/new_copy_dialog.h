#pragma once
#include <QString>

#include "core/widgets/new_copy_base.h"

// The kinds of window below: tests and configurations.
const NewCopyRows& NewTestKind();
const NewCopyRows& NewConfigKind();

// Windows "New / Copy Test" and "New / Copy Configuration": add a row under a typed name, copy
// the settings of the row the source list shows into the row the destination list shows, and
// open the editor on the destination.
class NewCopyDialog : public NewCopyBase {
  Q_OBJECT

 public:
  explicit NewCopyDialog(const NewCopyRows& kind, QWidget* parent = nullptr);
};
