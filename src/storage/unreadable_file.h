#pragma once
#include <QString>

// Why a measurement or result file cannot be read, in rising weight: of several failures of the
// reads of one drawing the heaviest is said (storage/displayed_file.h).
enum class FileFailure {
  NotOurs,  // not a measurement or EMC result file (other bytes, tables missing)
  Missing,  // no file at the path (removed, its folder gone)
  InUse,    // another program holds the file in a write transaction (a sound file)
};

// The failure a database error of the file stands for.
FileFailure FileFailureOf(const QString& error);

// Says that the measurement or result file at `path` cannot be read, in the words of its load,
// titled "Select Measurement": "The file is not a measurement or EMC result file:" and the path,
// "The file is missing ( path )", or "The file is in use by another program ( path )". A
// `reason` (which of its parts the file lacks) follows on a line of its own.
void SayFileCannotBeRead(const QString& path, FileFailure failure, const QString& reason = {});
