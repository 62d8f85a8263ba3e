#pragma once
#include "core/widgets/new_copy_window.h"

// The kinds of rows the New / Copy window (core/widgets/new_copy_window.h) works on for tests ("New
// / Copy Test") and configurations ("New / Copy Configuration"): add a row under a typed name,
// copy the settings of the row the source list shows into the row the destination list shows,
// and open the editor on the destination.
const NewCopyRows& NewTestKind();
const NewCopyRows& NewConfigKind();
