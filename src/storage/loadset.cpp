#include "storage/loadset.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/main_database_tables.h"
#include "core/records/records.h"
#include "link/link_exchange.h"
#include "core/widgets/mouse_up.h"
#include "core/window_services.h"
#include "link/setting_sequences.h"
#include "platform/ui/prompts.h"
#include "core/blanks.h"
#include "core/widgets/control_events.h"
#include "storage/main_database.h"
#include "storage/named_settings.h"

loadset::loadset(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("loadset"));
  setWindowTitle(QStringLiteral("Load settings"));
  setAttribute(Qt::WA_DeleteOnClose);

  DBCombo1 = new QComboBox(this);
  DBCombo1->setObjectName(QStringLiteral("DBCombo1"));
  DBCombo1->setEditable(true);
  DBCombo1->setInsertPolicy(QComboBox::NoInsert);
  // Wide enough for a setting's name, and for the window's caption to read whole.
  DBCombo1->setMinimumContentsLength(30);
  DBCombo1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  Command1 = new QPushButton(QStringLiteral("Load settings"), this);
  Command1->setObjectName(QStringLiteral("Command1"));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(DBCombo1);
  layout->addWidget(Command1);

  new MouseUpAction(Command1, [this] { Command1_MouseUp(); });
  auto* limit = new NameKeyLimit(this, [this] { return DBCombo1->currentText(); }, kSettingNameWidth);
  auto* release = new ReleaseWatcher(this, [this] { DBCombo1_Released(); });
  for (QObject* control : {static_cast<QObject*>(DBCombo1), static_cast<QObject*>(DBCombo1->lineEdit())}) {
    control->installEventFilter(limit);
    control->installEventFilter(release);
  }
  // A name picked from the list.
  connect(DBCombo1, &QComboBox::activated, this, [this] { DBCombo1_Released(); });

  Form_Load();
  Refresh();
}

void loadset::Form_Load() {
  if (!database_.Open(MainDatabasePath()) || !Data1.Open(database_, main_tables::Settings)) return;
  for (int row = 0; row < Data1.RecordCount(); ++row)
    DBCombo1->addItem(Data1.Value(row, settings_columns::Name).toString());
}

bool loadset::HasRows() const { return Data1.IsOpen() && Data1.RecordCount() > 0; }

void loadset::Refresh() {
  if (HasRows()) DBCombo1->setEditText(Data1.Field(settings_columns::Name).toString());
}

void loadset::DBCombo1_Released() {
  // A name that is not found leaves the current row where it was (the platform's find).
  if (HasRows())
    static_cast<void>(Data1.FindFirst(settings_columns::Name, QStringLiteral("="), DBCombo1->currentText()));
}

void loadset::Command1_MouseUp() {
  // During a read the rest of the read would overwrite what is loaded: it loads after the read.
  if (PutOffWhileLinkBusy(QStringLiteral("load setting"), this, &loadset::Command1_MouseUp)) return;
  if (!HasRows()) return;
  const QString name = TrimBlanks(DBCombo1->currentText());
  if (Data1.FindFirst(settings_columns::Name, QStringLiteral("="), name)) {
    TakeNamedSettings(Data1);
    RefreshPanels();
  } else {
    // Closed while the message is open, the window is still held until this returns (by the
    // click, or by the call put off until the read has ended): unloading it again changes nothing.
    platform::MsgBox(QStringLiteral("Setting not exist ( ") + name + QStringLiteral(" )"), platform::MsgBoxButtons::Ok,
                     QStringLiteral("load setting"));
  }
  Unload();
}

void loadset::Unload() {
  Data1.Close();
  database_.Close();
  UnloadForm(this);
}
