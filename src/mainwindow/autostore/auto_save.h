#pragma once
#include <QString>
#include <cstdint>
#include <optional>

// The numbered file series of Autostore and its store step.

// Highest number put into a file name: from here every store goes to the same file.
inline constexpr int32_t kLastAutoSaveNumber = 2147483600;
// Interval limits, seconds.
inline constexpr int32_t kShortestSaveInterval = 5;
inline constexpr int32_t kLongestSaveInterval = 3600;

// The file the next store goes to: the template, AutoSaveCounter when it is not 0, ".mes".
QString AutoSaveFileName();
// The template for a file name chosen in the dialog: the name without a trailing ".mes" (any
// letter case); nothing for a name that does not end in ".mes".
std::optional<QString> TemplateFromFileName(const QString& chosen);
// Why a file chosen in the dialog cannot give the template: the longest name a store would make
// from it (the counter at its highest) is longer than a measurement file's path may be. Nothing
// when it can, or when the name leaves the template as it is.
std::optional<QString> TemplateRefusal(const QString& chosen);
// The interval typed: the whole text as a number in the locale's format, rounded half to even
// and held within 5..3600 seconds; nothing for a text that is not a number.
std::optional<int32_t> SaveIntervalFromText(const QString& text);

// One store: the live traces into the next file of the series. A file that cannot be written
// shows "Bad Filename" and the series goes on. A file stored without a limit line that could not
// be read is said once per series, once the tick has ended. Prints when AutoPrint is 1; counts
// on; shows the file in the Autostore window.
void AutoSaveStep();
// Timer1's part: while Autostore runs and Auto mode is on, stores once the next store is due
// and sets the time of the following one. Skipped (and retried at the next tick) while another
// exchange holds the link.
void AutoStoreTimerStep();
// The next store one interval from now, on the monotonic clock; its wall-clock time shown.
void ScheduleNextSave();
// Ends a running Autostore (the counter is kept).
void StopAutostore();
