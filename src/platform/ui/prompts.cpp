/*
 * Routes every prompt call to the installed Prompts object, falling back to one QtPrompts built on
 * first use. The open and save wrappers fix the dialog kind before forwarding.
 */
#include "platform/ui/prompts.h"

namespace platform {

namespace {
QtPrompts& QtImplementation() {
  static QtPrompts prompts;
  return prompts;
}
// Never owned or deleted here, so an installed object must outlive its use until SetPrompts
// replaces or resets it.
Prompts* installed = nullptr;
}  // namespace

Prompts& CurrentPrompts() { return installed ? *installed : QtImplementation(); }

void SetPrompts(Prompts* prompts) { installed = prompts; }

MsgBoxResult MsgBox(const QString& text, MsgBoxButtons buttons, const QString& title,
                    MsgBoxIcon icon) {
  return CurrentPrompts().ShowMessageBox(MessageBoxRequest{text, title, buttons, icon});
}

std::optional<QString> InputBox(const QString& prompt, const QString& title,
                                const QString& defaultText) {
  return CurrentPrompts().ShowInputBox(InputBoxRequest{prompt, title, defaultText});
}

std::optional<QString> OpenFileDialog(const FileDialogRequest& request) {
  // The request is copied so that the kind can be overridden without touching the caller's object.
  FileDialogRequest r = request;
  r.kind = FileDialogKind::Open;
  return CurrentPrompts().ShowFileDialog(r);
}

std::optional<QString> SaveFileDialog(const FileDialogRequest& request) {
  FileDialogRequest r = request;
  r.kind = FileDialogKind::Save;
  return CurrentPrompts().ShowFileDialog(r);
}

bool PrinterDialog(QPrinter* printer) { return CurrentPrompts().ShowPrinterDialog(printer); }

}  // namespace platform
