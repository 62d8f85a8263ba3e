/*
 * A window that picks a definition by name from a combo box and, when its button is pressed,
 * deletes it with its points. The constructor opens the main database and the list of head rows
 * (Data2) and fills the combo from it. Keys typed into the combo are held to the name length
 * limit, and releasing the combo moves Data2 to the matching row. The click handler finds the
 * name, deletes it, reads the list anew, refills the combo and reports a refusal in a message box.
 */
#include "limits/delete_window.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/widgets/make_widgets.h"
#include "mainwindow/panels/panel_controls.h"
#include "platform/ui/prompts.h"
#include "storage/blanks.h"
#include "storage/control_events.h"
#include "storage/main_database.h"

// The last value becomes emptyTextOnlyWithRows: false here, so the click always empties the combo
// text.
const DeleteKind& DeleteLimitKind() {
  static const DeleteKind kind{limits::LimitTables(), QStringLiteral("dellim"), QStringLiteral("Delete limitdefinition"),
                               limits::HeadsInStoredOrder(limits::LimitTables()), false};
  return kind;
}

// True here, so the combo text is emptied only while the list has rows.
const DeleteKind& DeleteLosKind() {
  static const DeleteKind kind{limits::LosTables(), QStringLiteral("dellos"),
                               QStringLiteral("Delete Loss/Gain Components"),
                               limits::NumberedHeadsByName(limits::LosTables()), true};
  return kind;
}

DeleteWindow::DeleteWindow(const DeleteKind& kind, QWidget* parent) : QWidget(parent), kind_(kind) {
  setObjectName(kind.window);
  setWindowTitle(kind.caption);
  // The widget is freed when it closes, which is why the click handler guards `this` with a
  // QPointer around the modal message.
  setAttribute(Qt::WA_DeleteOnClose);

  DBCombo2 = MakeListCombo(this, "DBCombo2");
  DBCombo2->setMinimumContentsLength(28);
  Command1 = MakeButton(this, "Command1", kind.caption);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(DBCombo2);
  layout->addWidget(Command1);

  connect(Command1, &QPushButton::clicked, this, &DeleteWindow::Command1_Click);
  auto* limit = new NameKeyLimit(this, [this] { return DBCombo2->currentText(); }, limits::kNameKeyLimit, true);
  auto* release = new ReleaseWatcher(this, [this] { DBCombo2_Released(); });
  // The filters go on both the combo and its line edit, because typed keys reach the editor rather
  // than the combo itself.
  for (QObject* control : {static_cast<QObject*>(DBCombo2), static_cast<QObject*>(DBCombo2->lineEdit())}) {
    control->installEventFilter(limit);
    control->installEventFilter(release);
  }
  connect(DBCombo2, &QComboBox::activated, this, [this] { DBCombo2_Released(); });

  // If the database or the list fails to open, the combo stays empty and HasRows is false, so
  // Refresh and the release handler do nothing.
  if (database_.Open(MainDatabasePath()) && Data2.Open(database_, kind.listed))
    FillList(DBCombo2, Data2, kind.tables.name);
  adjustSize();
  Refresh();
}

bool DeleteWindow::HasRows() const { return Data2.IsOpen() && Data2.RecordCount() > 0; }

void DeleteWindow::Refresh() {
  // Text is shown only while Data2 stands on a row.
  if (HasRows() && Data2.Position() >= 0) ShowText(DBCombo2, Data2.Field(kind_.tables.name).toString());
}

void DeleteWindow::DBCombo2_Released() {
  if (HasRows()) limits::FindName(Data2, kind_.tables, DBCombo2->currentText());
}

void DeleteWindow::Command1_Click() {
  const QString name = TrimBlanks(DBCombo2->currentText());
  // The row is searched before the text is emptied, which would otherwise lose the typed name.
  const bool found = limits::FindName(Data2, kind_.tables, name);
  if (!kind_.emptyTextOnlyWithRows || HasRows()) ShowText(DBCombo2, QString());
  if (!found) return;
  QString error;
  const bool deleted = limits::DeleteDefinition(database_, kind_.tables, Data2, &error);
  // The list is read anew whether or not the delete succeeded, so the combo always shows what is
  // stored.
  if (database_.IsOpen() && Data2.Open(database_, kind_.listed)) FillList(DBCombo2, Data2, kind_.tables.name);
  if (!deleted) {
    const QPointer<DeleteWindow> self(this);
    platform::MsgBox(QStringLiteral("Not deleted ( ") + name + QStringLiteral(" ): ") + error,
                     platform::MsgBoxButtons::Ok, kind_.caption);
    // The window may have been closed while the message was shown.
    if (self) ShowText(DBCombo2, name);
    return;
  }
  // After a delete, the combo shows whichever row the re-read list now stands on.
  if (HasRows()) ShowText(DBCombo2, Data2.Field(kind_.tables.name).toString());
}
