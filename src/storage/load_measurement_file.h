#pragma once
#include <QString>

// Loading a stored measurement file (.mes) or EMC result file (.emc) for display.

// Puts the program into file mode for the file at MeasFilePath: restores the settings stored
// in its Settings row (version 100: measurement file, 101: result file; an empty column leaves
// its field as it was), switches the windows and the mode check marks to the file's working
// mode, and takes the number of points and the frequency range from its Measurement rows.
// A result file's settings stand over those of the EMC test that its window loads. Returns
// false, changing nothing, when the file cannot be loaded or while another load is running. A
// file that can be loaded is a database with the tables of a measurement file
// (storage/measurement_file.h) with the columns that the load and the drawing read, and a
// Settings row; any other file is refused with a message box saying so (or that another program
// holds the file in a write transaction).
[[nodiscard]] bool LoadMeasurementFile();

// The load command after the user has chosen `path`: checks the file, then busy cursor, releases
// a connected analyzer, shows the path in the main window's caption, loads the file it checked,
// disables saving the live traces and asks for a redraw. A refused file leaves everything as it
// was. Returns whether the file was loaded.
[[nodiscard]] bool ShowMeasurementFile(const QString& path);
