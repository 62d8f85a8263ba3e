/*
 * The configuration window: it shows one stored configuration, the current row of Data2, through
 * its name list and the five device lists of its chain, and writes a device choice back into that
 * row. lists_ reads the tables through ReadLists, once at construction and again at activation.
 * Activation shows EditorState.CurrentConfigName and deactivation stores the shown name there, so
 * the editor windows share the current configuration. Refresh redraws every control from the
 * current Data2 row and follows each change of row.
 */
#include "testdefs/config_editor.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/main_database_tables.h"
#include "core/numbers.h"
#include "core/records/records.h"
#include "core/widgets/make_widgets.h"
#include "core/widgets/editor_writes.h"
#include "core/widgets/window_activation.h"
#include "core/widgets/panel_controls.h"
#include "core/blanks.h"
#include "testdefs/chain_drawing.h"
#include "testdefs/config_table.h"
#include "testdefs/row_values.h"
#include "testdefs/shown_row.h"

namespace {

const QString kNotSet = QStringLiteral("Not set");
// The LosType value of an antenna; TypeOf starts from -1, so a row whose type stays -1 never
// counts as one.
constexpr int kAntenna = 0;
// Object names of the device lists in the order of devices, so devices[0], the position next to
// the DUT, is named DBCombo6.
constexpr std::array<const char*, 5> kDeviceLists = {"DBCombo6", "DBCombo5", "DBCombo4", "DBCombo3", "DBCombo2"};

// A closed recordset counts as empty.
bool HasAny(const platform::Recordset& rows) { return rows.IsOpen() && rows.RecordCount() > 0; }

int16_t TypeOf(const platform::Recordset& components) {
  int16_t type = -1;
  row_values::ReadWhole(components, main_columns::LosType, type);
  return type;
}

}  // namespace

configdef::configdef(QWidget* parent)
    : QWidget(parent), lists_(database_, [this](QString* error) { return ReadLists(error); }) {
  setObjectName(QStringLiteral("configdef"));
  setWindowTitle(QStringLiteral("Configuration"));
  setAttribute(Qt::WA_DeleteOnClose);

  DBCombo1 = MakeListCombo(this, "DBCombo1");
  DBCombo1->setMinimumContentsLength(30);
  auto* chain = new ChainFrame(this, "Frame1");
  auto* dut = MakeLabel(chain, "Label1", QStringLiteral("DUT (Device under test)"));
  dut->setAlignment(Qt::AlignCenter);
  auto* analyser = MakeLabel(chain, "Label2", QStringLiteral("Spectrumanalyser"));
  analyser->setAlignment(Qt::AlignCenter);
  Frame2 = new AntennaMarker(chain, "Frame2");
  Label3 = MakeLabel(chain, "Label3", QStringLiteral("Distance in m"));
  Label4 = MakeLabel(chain, "Label4");
  for (size_t i = 0; i < devices.size(); ++i) {
    devices[i] = MakeListCombo(chain, kDeviceLists[i]);
    devices[i]->setMinimumContentsLength(30);
  }

  // The marker stands on the chain's line; its distance to the right of it.
  auto* distance = new QWidget(chain);
  auto* distanceColumn = new QVBoxLayout(distance);
  distanceColumn->setContentsMargins(6, 0, 0, 0);
  distanceColumn->addWidget(Label3);
  distanceColumn->addWidget(Label4);
  // The distance column is fixed at its natural width plus 20, and column 0 gets the same minimum
  // with equal stretch on both sides, so the marker in column 1 stays centred on the chain's line.
  const int side = distance->sizeHint().width() + 20;
  distance->setFixedWidth(side);
  auto* antennaRow = new QGridLayout;
  antennaRow->setColumnMinimumWidth(0, side);
  antennaRow->addWidget(Frame2, 0, 1, Qt::AlignHCenter);
  antennaRow->addWidget(distance, 0, 2);
  antennaRow->setColumnStretch(0, 1);
  antennaRow->setColumnStretch(2, 1);
  // Hidden widgets keep their space, so showing or hiding the antenna moves neither the device
  // lists nor the line.
  for (QWidget* w : {Frame2, static_cast<QWidget*>(Label3), static_cast<QWidget*>(Label4)}) {
    QSizePolicy policy = w->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    w->setSizePolicy(policy);
  }

  auto* column = new QVBoxLayout(chain);
  column->setSpacing(12);
  column->addWidget(dut);
  column->addLayout(antennaRow);
  for (QComboBox* box : devices) column->addWidget(box);
  column->addWidget(analyser);
  // The line runs from the DUT label down to the analyser label, at the x of the first device
  // list's centre.
  chain->Join(dut, analyser, devices[0]);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(DBCombo1);
  layout->addWidget(chain);

  // Lists that could not be read when the window opened are read, as at an activation, when the
  // user first reaches for the name list.
  new ListComboEvents(DBCombo1, [this] { return HasRows(); }, [this] { DBCombo1_Confirm(); }, [this] {
    // The shared configuration is shown only when this call read the lists; otherwise the list's
    // own choice stands.
    if (lists_.Activate(windowTitle()) == ListsRead::Now) ShowConfig(EditorState.CurrentConfigName);
  });
  for (int i = 0; i < int(devices.size()); ++i)
    new ListComboEvents(devices[size_t(i)], [this, i] { return HasAny(ListOf(i)); }, [this, i] { Device_Confirm(i); });
  activation_ = new WindowActivation(this, [this] { Form_Activate(); }, [this] { Form_Deactivate(); },
                                     [this] { return QStringList{ShownName()}; });

  // The lists are read before Refresh, and the antenna stays hidden until a row shows one at the
  // first position.
  lists_.Read();
  ShowAntenna(false);
  adjustSize();
  Refresh();
}

// The rows go before the window's controls: the window must no longer hear of its deactivation.
configdef::~configdef() { delete activation_; }

bool configdef::HasRows() const { return HasAny(Data2); }

QString configdef::ShownName() const {
  // A position below 0 means no current row, and the name is then empty.
  return HasRows() && Data2.Position() >= 0 ? Data2.Field(main_columns::ConfigName).toString() : QString();
}

bool configdef::ReadConfigs() {
  // When reopening fails, the name list keeps its old entries.
  if (!ReopenOnName(database_, ConfigTableLayout(), Data2, ShownName())) return false;
  FillList(DBCombo1, Data2, main_columns::ConfigName);
  return true;
}

// Stops at the first table that cannot be read and puts its reason in *error: configurations
// first, then every device into Data1, then only those with LosType above 0 into Data3.
bool configdef::ReadLists(QString* error) {
  if (!ReadConfigs()) {
    *error = RowsNotReadReason(database_, Data2);
    return false;
  }
  const QString notAntennas =
      QStringLiteral("SELECT * FROM %1 WHERE %2 > 0").arg(main_tables::LosHead, main_columns::LosType);
  for (auto [rows, source] : {std::pair{&Data1, main_tables::LosHead}, std::pair{&Data3, notAntennas}}) {
    if (!rows->Open(database_, source)) {
      *error = RowsNotReadReason(database_, *rows);
      return false;
    }
  }
  // The first position may take any device; the later positions offer only the devices of Data3.
  FillList(devices[0], Data1, main_columns::LosName);
  for (size_t i = 1; i < devices.size(); ++i) FillList(devices[i], Data3, main_columns::LosName);
  return true;
}

void configdef::ShowAntenna(bool shown) {
  Frame2->setVisible(shown);
  Label3->setVisible(shown);
  Label4->setVisible(shown);
}

void configdef::Refresh() {
  // Without a current configuration the controls keep what they show.
  if (!HasRows() || Data2.Position() < 0) return;
  ShowText(DBCombo1, Data2.Field(main_columns::ConfigName).toString());
  for (size_t i = 0; i < devices.size(); ++i) {
    int32_t number = 0;
    // Each position's stored device number is looked up by LosNumber in that position's list.
    row_values::ReadWhole(Data2, main_columns::Devices[i], number);
    platform::Recordset& list = ListOf(int(i));
    if (FindRow(list, main_columns::LosNumber, number)) {
      ShowText(devices[i], list.Field(main_columns::LosName).toString());
      if (i == 0) {
        const bool antenna = TypeOf(list) == kAntenna;
        const QVariant metres = list.Field(main_columns::Distance);
        // An invalid distance field leaves the label empty, and only the first position's device
        // sets it.
        Label4->setText(metres.isValid() ? NumberText(metres.toFloat()) : QString());
        ShowAntenna(antenna);
      }
    } else if (i > 0 && FindRow(Data1, main_columns::LosNumber, number) && TypeOf(Data1) == kAntenna) {
      // An antenna after position A still corrects the levels; it is shown as not belonging there.
      ShowText(devices[i],
               Data1.Field(main_columns::LosName).toString() + QStringLiteral(" (antenna: not valid here)"));
    } else {
      // A number that no row carries shows Not set, and at the first position it also hides the
      // antenna.
      ShowText(devices[i], kNotSet);
      if (i == 0) ShowAntenna(false);
    }
  }
}

void configdef::ShowConfig(const QString& name) {
  // Blanks are trimmed before the search, and an empty name only redraws the current row.
  const QString wanted = TrimBlanks(name);
  if (!wanted.isEmpty()) FindRow(Data2, main_columns::ConfigName, wanted);
  Refresh();
}

void configdef::Form_Activate() {
  const ListsRead lists = lists_.Activate(windowTitle());
  // Not: the lists are still unreadable, so nothing is shown. Before: they were read at an earlier
  // activation, and the configurations are reread only when a shared name is set. Now: they were
  // read just now, and the name is shown.
  if (lists == ListsRead::Not) return;
  if (lists == ListsRead::Before) {
    if (EditorState.CurrentConfigName.isEmpty()) return;
    // Configurations other windows added or deleted since.
    ReadConfigs();
  }
  ShowConfig(EditorState.CurrentConfigName);
}

void configdef::Form_Deactivate() {
  // Only a current row overwrites the shared name, so an empty list keeps another window's choice.
  if (HasRows() && Data2.Position() >= 0) EditorState.CurrentConfigName = ShownName();
}

void configdef::DBCombo1_Confirm() {
  FindRow(Data2, main_columns::ConfigName, TrimBlanks(DBCombo1->currentText()));
  Refresh();
}

// Stores the LosNumber of the chosen device in this configuration's column for that position. A
// name that matches no list row stores nothing and only redraws.
void configdef::Device_Confirm(int position) {
  platform::Recordset& list = ListOf(position);
  const auto store = [&](QString* error) {
    return StoreShownRow(database_, ConfigTableLayout(), Data2,
                         {{main_columns::Devices[size_t(position)], list.Field(main_columns::LosNumber)}}, error);
  };
  // A choice the database refuses shows the stored chain again.
  if (FindRow(list, main_columns::LosName, devices[size_t(position)]->currentText()) &&
      !StoreOrShowStored(windowTitle(), store, [this] { Refresh(); }))
    return;
  // Reached after a store the database took, or when no row has the chosen name; a refused store
  // is redrawn through the callback instead.
  Refresh();
}
