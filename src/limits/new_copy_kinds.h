#pragma once
#include "core/widgets/new_copy_window.h"

// The kinds of rows the New / Copy window (core/widgets/new_copy_window.h) works on for limit lines
// ("New / Copy Limitdefinition") and loss/gain components ("New / Copy Loss/Gain Components"):
// create a definition under a new name and open the editor on it, copy points from a source
// definition into a destination for the frequencies the destination lacks, and open the editor
// on the destination.
const NewCopyRows& NewLimitKind();
const NewCopyRows& NewLosKind();
