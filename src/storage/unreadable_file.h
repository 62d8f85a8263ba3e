#pragma once
#include <QString>

// Says that the measurement or result file at `path` cannot be read, in the words of its load:
// "The file is not a measurement or EMC result file:" and the path, or, while another program
// holds the file in a write transaction (a sound file), "The file is in use by another program
// ( path )"; titled "Select Measurement".
void SayFileCannotBeRead(const QString& path, bool inUse);
