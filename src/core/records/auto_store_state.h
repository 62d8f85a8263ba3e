#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "core/said_once.h"

// Autostore: numbered measurement files written at a fixed interval while Auto mode reads.
struct AutoStoreStateRecord {
  uint8_t AutoSaveRunning = 0;  // 1 while started and neither paused nor stopped
  int32_t AutoSaveCounter = 0;  // number in the next file name; 0 gives the bare template
  int32_t SaveInterval = 60;    // seconds between stores, 5 to 3600
  // Path and file name of the stores without number and extension. Kept whole: a path the
  // measurement-file path cannot hold fails its store instead of naming another file.
  QString AutoSaveTemplate;
  uint8_t AutoPrint = 0;  // print the page after each store
  QDateTime NextSaveTime;  // wall-clock time of the next store, as shown
  // When the next store is due, on the monotonic clock: a wall clock set back or forward
  // neither stops nor rushes the series.
  double NextSaveSeconds = 0;
  // That a file of the series lacks a limit line that could not be read: said once from Start
  // until the series is paused or stopped, not at every store.
  SaidOnce<> LimitLinesNotReadSaid;
  // The loss/gain components the series' last store lacked (their traces read while another
  // program held their points): a store says what it lacks when it adds one to these.
  QStringList CorrectionsLacked;
};

extern AutoStoreStateRecord AutoStoreState;
