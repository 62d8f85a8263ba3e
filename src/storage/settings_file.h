#pragma once
#include <QString>

// setting.def in the program folder: window placement, working mode, serial port, baud rate
// and the main database path, as one packed little-endian record of 197 bytes.

inline constexpr int kSettingsFileSize = 197;

QString SettingsFilePath();

// Fills WindowPlacement, MeasMode, ComPort, BaudRate and DatabasePath from setting.def; a
// missing, empty, short or foreign file gives the box "Generate new default settings" and the
// defaults.
void LoadSettingsFile();

// Takes the placement of the five windows into WindowPlacement and writes setting.def. The
// file is written under a temporary name and renamed over the old one, so a failed write leaves
// the old file whole; a failure shows a box and the exit goes on.
void SaveSettingsFile();
