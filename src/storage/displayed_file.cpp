/*
 * Keeps a stack of the drawings now running through `innermost` and each object's `outer_` link.
 * Reads are noted in the innermost drawing; closing one pops it and merges its outcome into the
 * drawing around it, and only the end of the outermost drawing asks for a failure to be said.
 * `saidFor` and `saidFailure` remember what was said for the displayed path so that the same
 * failure stays silent, and `held` stops every saying through SayDisplayedFileOutcomeOnce.
 */
#include "storage/displayed_file.h"

#include <algorithm>
#include <optional>

#include "core/records/records.h"

namespace {

// Top of the stack; null while no drawing runs, and then NoteDisplayedFileRead drops every read.
DisplayedFileReads* innermost = nullptr;
// The file whose failure was said, until it has been read again, and which failure (none: any).
std::optional<QString> saidFor;
std::optional<FileFailure> saidFailure;
bool held = false;

QString DisplayedPath() { return TraceStore.MeasFilePath.TrimmedRight(); }

bool AlreadySaid(FileFailure failure) {
  // A failure said for another path does not count. With no `saidFailure` (set by
  // DisplayedFileFailureSaid), every failure of this path counts as said.
  return saidFor == DisplayedPath() && (!saidFailure || *saidFailure == failure);
}

}  // namespace

// Drawings must close in reverse order of creation, because Close puts `innermost` back to
// `outer_` and does not search the stack.
DisplayedFileReads::DisplayedFileReads() : outer_(innermost) { innermost = this; }

DisplayedFileReads::~DisplayedFileReads() { Close(); }

void DisplayedFileReads::Close() {
  // `open_` makes Close run once, so End followed by the destructor pops the stack and passes the
  // outcome only once.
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

void DisplayedFileReads::Note(const DisplayedFileOutcome& outcome) {
  // Between two failures, the one with the greater FileFailure value is kept.
  outcome_.read = outcome_.read || outcome.read;
  // No failure weighs least.
  outcome_.failure = std::max(outcome_.failure, outcome.failure);
}

void NoteDisplayedFileRead(bool read, const QString& error) {
  if (!innermost) return;
  // `read` is true even when the read failed; only a merged outcome with no failure ends the
  // silence.
  DisplayedFileOutcome outcome{true, std::nullopt};
  if (!read) outcome.failure = FileFailureOf(error);
  innermost->Note(outcome);
}

void SayDisplayedFileOutcomeOnce(const DisplayedFileOutcome& outcome) {
  // An outcome that made no read keeps the silence; one whose reads all succeeded lets the same
  // failure be said again.
  if (outcome.read && !outcome.failure) saidFor.reset();
  if (!outcome.failure || held || AlreadySaid(*outcome.failure)) return;
  SayDisplayedFileOutcome(outcome);
}

void SayDisplayedFileOutcome(const DisplayedFileOutcome& outcome) {
  if (!outcome.failure) return;
  // This is recorded before the message is said, so a drawing that ends while the message is shown
  // finds the failure already said.
  saidFor = DisplayedPath();
  saidFailure = outcome.failure;
  SayFileCannotBeRead(*saidFor, *outcome.failure);
}

void ForgetDisplayedFileFailure() { saidFor.reset(); }

void DisplayedFileFailureSaid() {
  saidFor = DisplayedPath();
  saidFailure.reset();
}

void HoldDisplayedFileMessages(bool hold) { held = hold; }
