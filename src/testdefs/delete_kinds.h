#pragma once
#include "core/widgets/delete_window.h"

// The kinds of rows the Delete window (core/widgets/delete_window.h) works on for tests ("Delete
// test") and configurations ("Delete Configurations"): delete the row whose name the list shows,
// at once and without a question.
const DeleteRows& DeleteTestKind();
const DeleteRows& DeleteConfigKind();
