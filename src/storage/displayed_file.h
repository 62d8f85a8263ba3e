#pragma once
#include <QString>
#include <optional>

#include "storage/unreadable_file.h"

// The file on display (MeasFilePath while FileMode is 1) is read again by every plot redraw,
// print preview and print. When it can no longer be read (removed, replaced by other bytes,
// its folder gone, or held by another program) that is said in the words of its load, once:
// later drawings that cannot read it for the same reason stay silent until it has been read
// again, a file has been loaded or the user asks for the plot again; another reason is said.

// What reads of the file found.
struct DisplayedFileOutcome {
  bool read = false;                   // a read of the file was made
  std::optional<FileFailure> failure;  // the heaviest failure of the reads; none: every read succeeded
};

// The reads of the file on display made while one drawing runs. Drawings nest (a plot redraw
// draws the preview; a print's question lets a redraw run): a read is noted in the innermost,
// and a drawing that ends passes what it found to the one around it.
class DisplayedFileReads {
 public:
  DisplayedFileReads();
  ~DisplayedFileReads();  // ends, if End() has not
  DisplayedFileReads(const DisplayedFileReads&) = delete;
  DisplayedFileReads& operator=(const DisplayedFileReads&) = delete;

  const DisplayedFileOutcome& Outcome() const { return outcome_; }
  bool Failed() const { return outcome_.failure.has_value(); }
  void Note(const DisplayedFileOutcome& outcome);
  // Ends the drawing's reads: passes what they found to the drawing around this one or, with
  // none around it, says a failure once (SayDisplayedFileOutcomeOnce). Later reads are not
  // noted here.
  void End();

 private:
  void Close();

  DisplayedFileOutcome outcome_;
  DisplayedFileReads* outer_;
  bool open_ = true;
};

// Told by every read of the file on display: whether it succeeded, else the failure's reason.
// Outside a drawing nothing is noted.
void NoteDisplayedFileRead(bool read, const QString& error = {});

// Says a failure of the file on display unless the same failure was said already and the file
// has not been read since; an outcome that read the file ends that silence. Nothing is said
// while held.
void SayDisplayedFileOutcomeOnce(const DisplayedFileOutcome& outcome);
// Says a failure whatever was said before (a print the user asked for).
void SayDisplayedFileOutcome(const DisplayedFileOutcome& outcome);
// A file was loaded, or the user asked for the plot again ("Refresh graph"): a failure of it is
// said again.
void ForgetDisplayedFileFailure();
// A failure of the file on display has been said by its writer (an EMC run that cannot store
// its result): the drawings do not say a failure of it again, whatever its reason.
void DisplayedFileFailureSaid();
// While held (an EMC run, which says itself when its result file fails), failures are not said.
void HoldDisplayedFileMessages(bool held);
