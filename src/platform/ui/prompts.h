#pragma once
#include <QString>
#include <functional>
#include <optional>

class QPrinter;

namespace platform {

// Everything the program asks the user goes through one Prompts object: message boxes, input
// boxes, the open and save file dialogs and the printer dialog. The program calls the free
// functions below; they go to the installed implementation (real Qt dialogs unless a test
// installed ScriptedPrompts).

enum class MsgBoxButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgBoxIcon { None, Information, Question, Warning, Critical };
enum class MsgBoxResult { Ok, Cancel, Yes, No };

struct MessageBoxRequest {
  QString text;  // may hold carriage returns (character 13) as line breaks
  QString title;  // empty: the application's name
  MsgBoxButtons buttons = MsgBoxButtons::Ok;
  MsgBoxIcon icon = MsgBoxIcon::None;
};

struct InputBoxRequest {
  QString prompt;
  QString title;
  QString defaultText;
};

// Options of the file dialogs, with the classic flag values so that a flags sum such as 6148
// (hide read-only box, path must exist, file must exist) or 8198 can be passed as it is.
enum FileDialogFlag : int {
  kFileOverwritePrompt = 2,
  kFileHideReadOnly = 4,
  kFilePathMustExist = 2048,
  kFileFileMustExist = 4096,
  kFileCreatePrompt = 8192,
};
// The two sets the windows use: opening a file that exists (6148), and saving one, asked before
// a file is overwritten or created (8198).
inline constexpr int kFileOpenExisting = kFileHideReadOnly | kFilePathMustExist | kFileFileMustExist;
inline constexpr int kFileSaveAs = kFileOverwritePrompt | kFileHideReadOnly | kFileCreatePrompt;

enum class FileDialogKind { Open, Save };

struct FileDialogRequest {
  FileDialogKind kind = FileDialogKind::Open;
  QString title;
  // Descriptions and patterns separated by vertical bars: "Measurement (*.mes) |*.mes".
  QString filter;
  int filterIndex = 1;  // 1-based; the pair of the filter shown first
  QString defaultExtension;  // "mes" or ".mes"; appended when the typed name has none
  // The proposed name: a full path, a folder, or a folder with a pattern ("/data/*.mdb").
  QString fileName;
  int flags = 0;  // FileDialogFlag values added together
  // Why a chosen file cannot be taken; nothing when it can. Asked before the dialog's own
  // questions (overwrite, create): a refused file is never asked about, its reason is shown
  // and the dialog opens again.
  std::function<std::optional<QString>(const QString& path)> refusal;
};

class Prompts {
 public:
  virtual ~Prompts() = default;
  virtual MsgBoxResult ShowMessageBox(const MessageBoxRequest& request) = 0;
  // The entered text, or nullopt when the user cancelled (an empty entry is an empty text).
  virtual std::optional<QString> ShowInputBox(const InputBoxRequest& request) = 0;
  // The chosen full path, or nullopt when the dialog was cancelled or failed.
  virtual std::optional<QString> ShowFileDialog(const FileDialogRequest& request) = 0;
  // The printer setup dialog for `printer` (may be null); whether the user accepted.
  virtual bool ShowPrinterDialog(QPrinter* printer) = 0;
};

// Real modal Qt dialogs; the caller's event loop keeps running (timers tick) while one is open.
class QtPrompts : public Prompts {
 public:
  MsgBoxResult ShowMessageBox(const MessageBoxRequest& request) override;
  std::optional<QString> ShowInputBox(const InputBoxRequest& request) override;
  std::optional<QString> ShowFileDialog(const FileDialogRequest& request) override;
  bool ShowPrinterDialog(QPrinter* printer) override;
};

// The prompts in use; QtPrompts unless a test installed another.
Prompts& CurrentPrompts();
// Installs an implementation (nullptr restores QtPrompts). The caller keeps ownership.
void SetPrompts(Prompts* prompts);

// The program's calls.
MsgBoxResult MsgBox(const QString& text, MsgBoxButtons buttons = MsgBoxButtons::Ok,
                    const QString& title = QString(), MsgBoxIcon icon = MsgBoxIcon::None);
std::optional<QString> InputBox(const QString& prompt, const QString& title = QString(),
                                const QString& defaultText = QString());
std::optional<QString> OpenFileDialog(const FileDialogRequest& request);  // kind forced to Open
std::optional<QString> SaveFileDialog(const FileDialogRequest& request);  // kind forced to Save
bool PrinterDialog(QPrinter* printer);

// Helpers of the Qt dialogs, pure so they can be checked without showing anything.

// "Measurement (*.mes) |*.mes|All (*.*)|*.*" -> "Measurement (*.mes);;All (*.*)". Patterns
// separated by ';' become blank-separated; a description that does not already end with its
// patterns in parentheses gets them appended. Empty pairs are dropped.
QString QtFileFilter(const QString& filter);
// Carriage returns (alone or before a line feed) become line feeds.
QString DisplayText(const QString& text);

struct InitialFileName {
  QString folder;  // empty: the dialog's default folder
  QString file;  // empty: nothing proposed
};
// Splits a proposed name into the folder to open and the file to propose; a name holding a
// wildcard proposes no file, a name that is an existing folder proposes no file either.
InitialFileName SplitInitialFileName(const QString& fileName);

}  // namespace platform
