/*
 * Answers prompts from a queue of scripted expectations, taking one for each prompt shown. Each
 * Show method records the whole request, asks Take for the next expectation, runs its whileOpen
 * callback, and returns the scripted answer or the cancelling one. The file dialog loops like the
 * real one: a refused answer shows its reason through ShowMessageBox, which takes its own
 * expectation, before the next dialog expectation is taken.
 */
#include "platform/ui/scripted_prompts.h"

namespace platform {

namespace {
// Escapes CR and LF so that a multi-line text stays on one line in a failure message, showing them
// as \r and \n inside the quotes.
QString Quoted(const QString& s) {
  QString t = s;
  t.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
  t.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
  return QLatin1Char('"') + t + QLatin1Char('"');
}

// Whether the given button set could produce the answer; for YesNoCancel every answer except Ok
// fits.
bool Offers(MsgBoxButtons buttons, MsgBoxResult answer) {
  switch (buttons) {
    case MsgBoxButtons::Ok: return answer == MsgBoxResult::Ok;
    case MsgBoxButtons::OkCancel: return answer == MsgBoxResult::Ok || answer == MsgBoxResult::Cancel;
    case MsgBoxButtons::YesNo: return answer == MsgBoxResult::Yes || answer == MsgBoxResult::No;
    case MsgBoxButtons::YesNoCancel: return answer != MsgBoxResult::Ok;
  }
  return false;
}

// Gives the same cancelling answers as the Qt implementation, so scripted and real runs agree when
// no fitting answer exists.
MsgBoxResult CancelAnswer(MsgBoxButtons buttons) {
  switch (buttons) {
    case MsgBoxButtons::Ok: return MsgBoxResult::Ok;
    case MsgBoxButtons::YesNo: return MsgBoxResult::No;
    default: return MsgBoxResult::Cancel;
  }
}
}  // namespace

QString ScriptedPrompts::KindName(Kind kind) {
  switch (kind) {
    case Kind::MessageBox: return QStringLiteral("message box");
    case Kind::InputBox: return QStringLiteral("input box");
    case Kind::OpenFileDialog: return QStringLiteral("open file dialog");
    case Kind::SaveFileDialog: return QStringLiteral("save file dialog");
    case Kind::PrinterDialog: return QStringLiteral("printer dialog");
  }
  return QString();
}

// Returns the stored element so that each Expect method can fill in the answer fields of its own
// kind.
ScriptedPrompts::Expected& ScriptedPrompts::Add(Kind kind, const QString& text,
                                                const QString& title, WhileOpen whileOpen) {
  Expected e;
  e.kind = kind;
  e.text = text;
  e.title = title;
  e.whileOpen = std::move(whileOpen);
  expected_.push_back(std::move(e));
  return expected_.back();
}

ScriptedPrompts& ScriptedPrompts::ExpectMessageBox(const QString& text, const QString& title,
                                                   MsgBoxResult answer, WhileOpen whileOpen) {
  Add(Kind::MessageBox, text, title, std::move(whileOpen)).boxAnswer = answer;
  return *this;
}

ScriptedPrompts& ScriptedPrompts::ExpectInputBox(const QString& prompt, const QString& title,
                                                 std::optional<QString> answer,
                                                 WhileOpen whileOpen) {
  Add(Kind::InputBox, prompt, title, std::move(whileOpen)).textAnswer = std::move(answer);
  return *this;
}

ScriptedPrompts& ScriptedPrompts::ExpectOpenFileDialog(const QString& title,
                                                       std::optional<QString> answer,
                                                       WhileOpen whileOpen) {
  Add(Kind::OpenFileDialog, QString(), title, std::move(whileOpen)).textAnswer = std::move(answer);
  return *this;
}

ScriptedPrompts& ScriptedPrompts::ExpectSaveFileDialog(const QString& title,
                                                       std::optional<QString> answer,
                                                       WhileOpen whileOpen) {
  Add(Kind::SaveFileDialog, QString(), title, std::move(whileOpen)).textAnswer = std::move(answer);
  return *this;
}

ScriptedPrompts& ScriptedPrompts::ExpectPrinterDialog(bool accept, WhileOpen whileOpen,
                                                      std::function<void(QPrinter&)> choose) {
  // A printer dialog request carries no text or title, so both stay empty and Take checks only its
  // kind.
  Expected& e = Add(Kind::PrinterDialog, QString(), QString(), std::move(whileOpen));
  e.accept = accept;
  e.choose = std::move(choose);
  return *this;
}

void ScriptedPrompts::Clear() {
  expected_.clear();
  failures_.clear();
  shown_.clear();
}

std::optional<ScriptedPrompts::Expected> ScriptedPrompts::Take(Kind kind, const QString& text,
                                                              const QString& title,
                                                              bool checkText) {
  // Describes the prompt for failure messages, for example: message box "Saved" titled "Notes".
  // Dialogs omit the text.
  const QString what = KindName(kind) + (checkText ? QLatin1Char(' ') + Quoted(text) : QString()) +
                       QStringLiteral(" titled ") + Quoted(title);
  if (expected_.empty()) {
    failures_ << QStringLiteral("unexpected %1").arg(what);
    return std::nullopt;
  }
  // The front expectation is consumed even when its kind does not match, so the next prompt is
  // compared with the one after it.
  Expected e = std::move(expected_.front());
  expected_.pop_front();
  if (e.kind != kind) {
    failures_ << QStringLiteral("expected a %1, got %2").arg(KindName(e.kind), what);
    return std::nullopt;
  }
  if (checkText && e.text != text)
    failures_ << QStringLiteral("%1: expected text %2, got %3")
                     .arg(KindName(kind), Quoted(e.text), Quoted(text));
  // A printer dialog has no title, so its title is never compared.
  if (kind != Kind::PrinterDialog && e.title != title)
    failures_ << QStringLiteral("%1 %2: expected title %3, got %4")
                     .arg(KindName(kind), Quoted(text), Quoted(e.title), Quoted(title));
  return e;
}

MsgBoxResult ScriptedPrompts::ShowMessageBox(const MessageBoxRequest& request) {
  // Recorded before Take, so shown() also lists prompts that were unexpected or mismatched.
  shown_.push_back(Shown{Kind::MessageBox, request, {}, {}});
  std::optional<Expected> e = Take(Kind::MessageBox, request.text, request.title, true);
  if (!e) return CancelAnswer(request.buttons);
  // whileOpen runs before the answer is checked, as timers would tick while the box is up, even if
  // the answer then proves invalid.
  if (e->whileOpen) e->whileOpen();
  // An answer the buttons cannot give, such as Yes for an Ok box, is recorded as a failure, and
  // the cancelling answer is returned instead.
  if (!Offers(request.buttons, e->boxAnswer)) {
    failures_ << QStringLiteral("message box %1: the scripted answer is not one of its buttons")
                     .arg(Quoted(request.text));
    return CancelAnswer(request.buttons);
  }
  return e->boxAnswer;
}

std::optional<QString> ScriptedPrompts::ShowInputBox(const InputBoxRequest& request) {
  shown_.push_back(Shown{Kind::InputBox, {}, request, {}});
  std::optional<Expected> e = Take(Kind::InputBox, request.prompt, request.title, true);
  if (!e) return std::nullopt;
  if (e->whileOpen) e->whileOpen();
  return e->textAnswer;
}

std::optional<QString> ScriptedPrompts::ShowFileDialog(const FileDialogRequest& request) {
  const Kind kind =
      request.kind == FileDialogKind::Save ? Kind::SaveFileDialog : Kind::OpenFileDialog;
  for (;;) {
    // Each pass records a new shown entry and takes a new expectation, so a refused answer needs a
    // second dialog expectation.
    shown_.push_back(Shown{kind, {}, {}, request});
    std::optional<Expected> e = Take(kind, QString(), request.title, false);
    if (!e) return std::nullopt;
    if (e->whileOpen) e->whileOpen();
    // A cancelled dialog, or a request without a refusal, returns the scripted answer as it is;
    // flags such as kFileFileMustExist are not applied here.
    if (!e->textAnswer || !request.refusal) return e->textAnswer;
    // As the real dialog: a refused file is not taken; its reason is shown (an expected message
    // box titled as the dialog) and the dialog opens again (the next expected dialog).
    const std::optional<QString> reason = request.refusal(*e->textAnswer);
    if (!reason) return e->textAnswer;
    // The reason box uses the dialog's title as given, an Ok button and a warning icon; its
    // expectation must come before the next dialog's.
    ShowMessageBox({*reason, request.title, MsgBoxButtons::Ok, MsgBoxIcon::Warning});
  }
}

bool ScriptedPrompts::ShowPrinterDialog(QPrinter* printer) {
  shown_.push_back(Shown{Kind::PrinterDialog, {}, {}, {}});
  std::optional<Expected> e = Take(Kind::PrinterDialog, QString(), QString(), false);
  if (!e) return false;
  if (e->whileOpen) e->whileOpen();
  // With a null printer, choose is skipped, but the scripted accept value is still returned.
  if (e->accept && e->choose && printer) e->choose(*printer);
  return e->accept;
}

}  // namespace platform
