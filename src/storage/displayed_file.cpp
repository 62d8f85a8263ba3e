#include "storage/displayed_file.h"

#include <optional>

#include "core/records/records.h"
#include "storage/unreadable_file.h"

namespace {

DisplayedFileReads* innermost = nullptr;
// The file whose failure was said, until it has been read again, and which failure (none: any).
std::optional<QString> saidFor;
std::optional<DisplayedFileOutcome> saidOutcome;
bool held = false;

QString DisplayedPath() { return TraceStore.MeasFilePath.TrimmedRight(); }

bool IsFailure(DisplayedFileOutcome outcome) {
  return outcome == DisplayedFileOutcome::Unreadable || outcome == DisplayedFileOutcome::Missing ||
         outcome == DisplayedFileOutcome::InUse;
}

DisplayedFileOutcome OutcomeOf(FileFailure failure) {
  switch (failure) {
    case FileFailure::InUse: return DisplayedFileOutcome::InUse;
    case FileFailure::Missing: return DisplayedFileOutcome::Missing;
    case FileFailure::NotOurs: break;
  }
  return DisplayedFileOutcome::Unreadable;
}

// Of a failure.
FileFailure FailureOf(DisplayedFileOutcome outcome) {
  if (outcome == DisplayedFileOutcome::InUse) return FileFailure::InUse;
  if (outcome == DisplayedFileOutcome::Missing) return FileFailure::Missing;
  return FileFailure::NotOurs;
}

bool AlreadySaid(DisplayedFileOutcome outcome) {
  return saidFor == DisplayedPath() && (!saidOutcome || *saidOutcome == outcome);
}

}  // namespace

DisplayedFileReads::DisplayedFileReads() : outer_(innermost) { innermost = this; }

DisplayedFileReads::~DisplayedFileReads() { Close(); }

void DisplayedFileReads::Close() {
  if (!open_) return;
  open_ = false;
  innermost = outer_;
  if (outer_) outer_->Note(outcome_);
}

void DisplayedFileReads::End() {
  const bool outermost = outer_ == nullptr;
  Close();
  // Said once no drawing of this file runs any more: the message box lets events in.
  if (outermost) SayDisplayedFileOutcomeOnce(outcome_);
}

bool DisplayedFileReads::Failed() const { return IsFailure(outcome_); }

void DisplayedFileReads::Note(DisplayedFileOutcome outcome) {
  if (static_cast<int>(outcome) > static_cast<int>(outcome_)) outcome_ = outcome;
}

void NoteDisplayedFileRead(bool read, const QString& error) {
  if (!innermost) return;
  innermost->Note(read ? DisplayedFileOutcome::Read : OutcomeOf(FileFailureOf(error)));
}

void SayDisplayedFileOutcomeOnce(DisplayedFileOutcome outcome) {
  if (outcome == DisplayedFileOutcome::Read) saidFor.reset();
  if (!IsFailure(outcome) || held || AlreadySaid(outcome)) return;
  SayDisplayedFileOutcome(outcome);
}

void SayDisplayedFileOutcome(DisplayedFileOutcome outcome) {
  if (!IsFailure(outcome)) return;
  saidFor = DisplayedPath();
  saidOutcome = outcome;
  SayFileCannotBeRead(*saidFor, FailureOf(outcome));
}

void ForgetDisplayedFileFailure() { saidFor.reset(); }

void DisplayedFileFailureSaid() {
  saidFor = DisplayedPath();
  saidOutcome.reset();
}

void HoldDisplayedFileMessages(bool hold) { held = hold; }
