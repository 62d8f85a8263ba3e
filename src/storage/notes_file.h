#pragma once
#include <QString>

// Writes Notes (all 800 characters) and the headline into the Settings row of the file on
// display (MeasFilePath); a blank headline becomes the test name first. The message to show
// when the file cannot be opened or written or has no Settings row; empty on success.
QString WriteNotesToFile();
