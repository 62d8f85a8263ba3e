#include "storage/saveset.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/main_database_tables.h"
#include "core/records/records.h"
#include "link/link_exchange.h"
#include "core/widgets/mouse_up.h"
#include "platform/ui/prompts.h"
#include "core/blanks.h"
#include "core/widgets/control_events.h"
#include "storage/main_database.h"
#include "storage/named_settings.h"

saveset::saveset(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("saveset"));
  setWindowTitle(QStringLiteral("Save settings"));
  setAttribute(Qt::WA_DeleteOnClose);

  Text1 = new QLineEdit(this);
  Text1->setObjectName(QStringLiteral("Text1"));
  DBGrid1 = new QTableWidget(0, 1, this);
  DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
  DBGrid1->setHorizontalHeaderLabels({settings_columns::Name});
  DBGrid1->horizontalHeader()->setStretchLastSection(true);
  DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Tab and Shift+Tab move on to the next control; the arrow keys go from name to name.
  DBGrid1->setTabKeyNavigation(false);
  Command1 = new QPushButton(QStringLiteral("Save settings"), this);
  Command1->setObjectName(QStringLiteral("Command1"));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Text1);
  layout->addWidget(DBGrid1);
  layout->addWidget(Command1);

  new MouseUpAction(Command1, [this] { Command1_MouseUp(); });
  Text1->installEventFilter(new NameKeyLimit(this, [this] { return Text1->text(); }, kSettingNameWidth));
  connect(DBGrid1, &QTableWidget::cellClicked, this, [this] { DBGrid1_Click(); });

  Form_Load();
}

void saveset::Form_Load() {
  if (!database_.Open(MainDatabasePath())) return;
  platform::Recordset Data2;
  const QString names = QStringLiteral("select %1 from %2").arg(settings_columns::Name, main_tables::Settings);
  if (!Data2.Open(database_, names)) return;
  DBGrid1->setRowCount(Data2.RecordCount());
  for (int row = 0; row < Data2.RecordCount(); ++row)
    DBGrid1->setItem(row, 0, new QTableWidgetItem(Data2.Value(row, settings_columns::Name).toString()));
}

void saveset::DBGrid1_Click() {
  if (const QTableWidgetItem* item = DBGrid1->item(DBGrid1->currentRow(), 0)) Text1->setText(item->text());
}

void saveset::Command1_MouseUp() {
  // During a read the fields are half read: the setting is saved once the read has ended.
  if (PutOffWhileLinkBusy(QStringLiteral("save setting"), this, &saveset::Command1_MouseUp)) return;
  const QString name = TrimBlanks(Text1->text());
  const QString title = QStringLiteral("Save setting");
  bool ok = database_.IsOpen() && Data1.Open(database_, main_tables::Settings);
  if (ok && Data1.FindFirst(settings_columns::Name, QStringLiteral("="), name)) {
    // The answer decides, also when the window was closed while the question was open: the
    // click, or the call put off until the read has ended, holds the window until it returns.
    const auto answer = platform::MsgBox(QStringLiteral("Setting exist ( ") + name + QStringLiteral(" )\r\rOverwrite?\r\r"),
                                         platform::MsgBoxButtons::YesNo, title);
    if (answer != platform::MsgBoxResult::Yes) return;
    ok = Data1.Edit();
  } else if (ok) {
    ok = Data1.AddNew();
  }
  ok = ok && PutNamedSettings(Data1, name) && Data1.Update();
  if (!ok) {
    Data1.CancelUpdate();
    platform::MsgBox(QStringLiteral("Setting not saved ( ") + name + QStringLiteral(" )"), platform::MsgBoxButtons::Ok,
                     title);
    return;
  }
  Unload();
}

void saveset::Unload() {
  Data1.Close();
  database_.Close();
  UnloadForm(this);
}
