/*
 * Shows the prompts as real modal Qt dialogs. Each dialog first checks that the application can
 * host widgets, and otherwise returns its cancelling result without showing anything. Empty titles
 * fall back to the application name, and texts have their carriage returns turned into line feeds.
 * The file dialog loops: each accepted choice passes through AcceptChosenFile, which may warn or
 * ask and then reopen the same dialog.
 */
#include "platform/ui/prompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace platform {

namespace {

// A QGuiApplication or a bare QCoreApplication cannot host widgets, so in that case every dialog
// is skipped.
bool HaveWidgets() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

QString Title(const QString& title) {
  return title.isEmpty() ? QCoreApplication::applicationName() : title;
}

// The answer a box gives when it cannot be shown: its cancelling button.
MsgBoxResult CancelAnswer(MsgBoxButtons buttons) {
  switch (buttons) {
    case MsgBoxButtons::Ok: return MsgBoxResult::Ok;
    case MsgBoxButtons::YesNo: return MsgBoxResult::No;
    case MsgBoxButtons::OkCancel:
    case MsgBoxButtons::YesNoCancel: return MsgBoxResult::Cancel;
  }
  return MsgBoxResult::Cancel;
}

QMessageBox::StandardButtons QtButtons(MsgBoxButtons buttons) {
  switch (buttons) {
    case MsgBoxButtons::Ok: return QMessageBox::Ok;
    case MsgBoxButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgBoxButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MsgBoxButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
  }
  return QMessageBox::Ok;
}

QMessageBox::Icon QtIcon(MsgBoxIcon icon) {
  switch (icon) {
    case MsgBoxIcon::None: return QMessageBox::NoIcon;
    case MsgBoxIcon::Information: return QMessageBox::Information;
    case MsgBoxIcon::Question: return QMessageBox::Question;
    case MsgBoxIcon::Warning: return QMessageBox::Warning;
    case MsgBoxIcon::Critical: return QMessageBox::Critical;
  }
  return QMessageBox::NoIcon;
}

// Checks a chosen file against the caller's refusal, then the dialog's flags; false sends the
// user back to the dialog. A refused file is not asked about.
bool AcceptChosenFile(QWidget* parent, const FileDialogRequest& request, const QString& path) {
  if (request.refusal) {
    if (const std::optional<QString> reason = request.refusal(path)) {
      // The reason may hold carriage returns, so it is converted like any other message text.
      QMessageBox::warning(parent, Title(request.title), DisplayText(*reason));
      return false;
    }
  }
  const QFileInfo info(path);
  // Checked on the absolute path: "/data/new/x.mes" is refused when /data/new is missing.
  if ((request.flags & kFilePathMustExist) && !info.absoluteDir().exists()) {
    QMessageBox::warning(parent, Title(request.title),
                         QStringLiteral("%1\nThe path does not exist.").arg(path));
    return false;
  }
  if ((request.flags & kFileFileMustExist) && !info.exists()) {
    QMessageBox::warning(parent, Title(request.title),
                         QStringLiteral("%1\nThe file does not exist.").arg(path));
    return false;
  }
  // Asked only when saving; answering No returns to the dialog instead of cancelling it.
  if (request.kind == FileDialogKind::Save && (request.flags & kFileOverwritePrompt) && info.exists()) {
    const auto answer = QMessageBox::warning(
        parent, Title(request.title), QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(path),
        QMessageBox::Yes | QMessageBox::No);
    return answer == QMessageBox::Yes;
  }
  // Applies to both kinds. With kFileOpenExisting no create question arises, because the missing
  // file was already refused above.
  if ((request.flags & kFileCreatePrompt) && !info.exists()) {
    const auto answer = QMessageBox::question(
        parent, Title(request.title),
        QStringLiteral("%1\nThe file does not exist. Create the file?").arg(path),
        QMessageBox::Yes | QMessageBox::No);
    return answer == QMessageBox::Yes;
  }
  return true;
}

}  // namespace

MsgBoxResult QtPrompts::ShowMessageBox(const MessageBoxRequest& request) {
  if (!HaveWidgets()) return CancelAnswer(request.buttons);
  QMessageBox box(QtIcon(request.icon), Title(request.title), DisplayText(request.text),
                  QtButtons(request.buttons), QApplication::activeWindow());
  // Cancel, or any code other than Ok, Yes or No, maps to the cancelling answer of the button set.
  switch (box.exec()) {
    case QMessageBox::Ok: return MsgBoxResult::Ok;
    case QMessageBox::Yes: return MsgBoxResult::Yes;
    case QMessageBox::No: return MsgBoxResult::No;
    default: return CancelAnswer(request.buttons);
  }
}

std::optional<QString> QtPrompts::ShowInputBox(const InputBoxRequest& request) {
  if (!HaveWidgets()) return std::nullopt;
  QInputDialog dialog(QApplication::activeWindow());
  dialog.setWindowTitle(Title(request.title));
  dialog.setLabelText(DisplayText(request.prompt));
  dialog.setTextValue(request.defaultText);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.textValue();
}

std::optional<QString> QtPrompts::ShowFileDialog(const FileDialogRequest& request) {
  if (!HaveWidgets()) return std::nullopt;
  const bool save = request.kind == FileDialogKind::Save;
  QFileDialog dialog(QApplication::activeWindow(), Title(request.title));
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // ExistingFile limits an open dialog to files that exist; saving always uses AnyFile so that new
  // names can be typed.
  dialog.setFileMode(!save && (request.flags & kFileFileMustExist) ? QFileDialog::ExistingFile
                                                                    : QFileDialog::AnyFile);
  // The dialog's own overwrite question would come before the caller's refusal: asked below.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  const QString filter = QtFileFilter(request.filter);
  if (!filter.isEmpty()) {
    // Split back into entries so that the 1-based filterIndex can pick one; an index out of range
    // leaves the choice to the dialog.
    const QStringList filters = filter.split(QStringLiteral(";;"));
    dialog.setNameFilters(filters);
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
      dialog.selectNameFilter(filters[request.filterIndex - 1]);
  }
  // Names are case-sensitive here: "x.MES" and "x.mes" are listed alike, and a name typed
  // without an extension gets the usual lower-case one.
  dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
  // Leading dots are stripped and the case lowered, so ".MES" becomes the suffix "mes".
  QString suffix = request.defaultExtension.trimmed();
  while (suffix.startsWith(QLatin1Char('.'))) suffix.remove(0, 1);
  dialog.setDefaultSuffix(suffix.toLower());
  const InitialFileName initial = SplitInitialFileName(request.fileName);
  if (!initial.folder.isEmpty()) dialog.setDirectory(initial.folder);
  if (!initial.file.isEmpty()) dialog.selectFile(initial.file);

  // Reopening the same dialog object keeps the folder and filter the user had reached.
  for (;;) {
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    // An accepted dialog with no selection counts as cancelled.
    if (chosen.isEmpty() || chosen.first().isEmpty()) return std::nullopt;
    // Made absolute so that the refusal and flag checks see a full path, and the caller receives
    // one.
    const QString path = QFileInfo(chosen.first()).absoluteFilePath();
    if (AcceptChosenFile(&dialog, request, path)) return path;
  }
}

bool QtPrompts::ShowPrinterDialog(QPrinter* printer) {
  if (!HaveWidgets()) return false;
  // A null printer still gets a dialog, run on a local printer whose settings are dropped when
  // this returns.
  QPrinter fallback;
  QPrintDialog dialog(printer ? printer : &fallback, QApplication::activeWindow());
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace platform
