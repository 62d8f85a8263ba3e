#pragma once
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "platform/ui/prompts.h"

namespace platform {

// Stands in for the user in tests: a queue of expected prompts, each checked for its kind, text
// and title (exactly) and answered as scripted. An unexpected or mismatching prompt is recorded
// as a failure (the test asserts on failures() and AllAnswered()); a prompt of the wrong kind or
// with nothing expected gets the cancelling answer. A prompt whose text or title differs still
// consumes its expectation and gets the scripted answer, so the run stays in step.
class ScriptedPrompts : public Prompts {
 public:
  enum class Kind { MessageBox, InputBox, OpenFileDialog, SaveFileDialog, PrinterDialog };
  // Runs while the prompt is "open", before its answer is given (as timer ticks would).
  using WhileOpen = std::function<void()>;

  // The answer must be one of the box's buttons, else a failure is recorded.
  ScriptedPrompts& ExpectMessageBox(const QString& text, const QString& title, MsgBoxResult answer,
                                    WhileOpen whileOpen = {});
  // nullopt answers Cancel; an empty text answers OK with nothing typed.
  ScriptedPrompts& ExpectInputBox(const QString& prompt, const QString& title,
                                  std::optional<QString> answer, WhileOpen whileOpen = {});
  // nullopt answers Cancel. An answer the request refuses is followed by its reason in a message
  // box titled as the dialog, then by the dialog again: script both.
  ScriptedPrompts& ExpectOpenFileDialog(const QString& title, std::optional<QString> answer,
                                        WhileOpen whileOpen = {});
  ScriptedPrompts& ExpectSaveFileDialog(const QString& title, std::optional<QString> answer,
                                        WhileOpen whileOpen = {});
  // `choose` stands for what the user picks in the dialog: run on the dialog's printer when it
  // is accepted, after whileOpen, as the dialog writes its settings into the printer on OK.
  ScriptedPrompts& ExpectPrinterDialog(bool accept, WhileOpen whileOpen = {},
                                       std::function<void(QPrinter&)> choose = {});

  // Every expected prompt has been shown.
  bool AllAnswered() const { return expected_.empty(); }
  int Pending() const { return static_cast<int>(expected_.size()); }
  const QStringList& failures() const { return failures_; }

  // Every prompt shown, in order, with its whole request (buttons, default text, filter, flags).
  struct Shown {
    Kind kind;
    MessageBoxRequest messageBox;  // for MessageBox
    InputBoxRequest inputBox;  // for InputBox
    FileDialogRequest fileDialog;  // for the file dialogs
  };
  const std::vector<Shown>& shown() const { return shown_; }

  // Forgets expectations, failures and the record of shown prompts.
  void Clear();

  MsgBoxResult ShowMessageBox(const MessageBoxRequest& request) override;
  std::optional<QString> ShowInputBox(const InputBoxRequest& request) override;
  std::optional<QString> ShowFileDialog(const FileDialogRequest& request) override;
  bool ShowPrinterDialog(QPrinter* printer) override;

  static QString KindName(Kind kind);

 private:
  struct Expected {
    Kind kind = Kind::MessageBox;
    QString text;  // message text or input prompt; unused for dialogs
    QString title;
    MsgBoxResult boxAnswer = MsgBoxResult::Ok;
    std::optional<QString> textAnswer;
    bool accept = false;
    WhileOpen whileOpen;
    std::function<void(QPrinter&)> choose;  // printer dialog
  };
  Expected& Add(Kind kind, const QString& text, const QString& title, WhileOpen whileOpen);
  // Takes the next expectation for a prompt being shown, recording any mismatch; nullopt when
  // nothing fitting was expected.
  std::optional<Expected> Take(Kind kind, const QString& text, const QString& title,
                               bool checkText);

  std::deque<Expected> expected_;
  QStringList failures_;
  std::vector<Shown> shown_;
};

}  // namespace platform
