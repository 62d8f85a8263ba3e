#pragma once
#include "core/widgets/delete_window.h"

// The kinds of rows the Delete window (core/widgets/delete_window.h) works on for limit lines
// ("Delete limitdefinition") and loss/gain components ("Delete Loss/Gain Components"): delete the
// definition named in the list together with all its points, at once and without a question.
const DeleteRows& DeleteLimitKind();
const DeleteRows& DeleteLosKind();
