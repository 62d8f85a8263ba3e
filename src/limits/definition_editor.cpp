#include "limits/definition_editor.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

#include "core/conversions.h"
#include "core/main_database_tables.h"
#include "core/numbers.h"
#include "core/deletion_hold.h"
#include "display/drawing_area.h"
#include "core/widgets/make_widgets.h"
#include "core/widgets/editor_writes.h"
#include "core/twips.h"
#include "core/widgets/window_activation.h"
#include "core/widgets/panel_controls.h"
#include "core/blanks.h"

namespace {

constexpr int kGridColumnTwips = 1245;
constexpr int kDateTimeWidth = 50;  // characters of dat and tim

// Runs a handler for every key going down in the watched widget, before the widget acts on
// it; the handler says whether the key is used up.
class KeyDownFilter : public QObject {
 public:
  KeyDownFilter(QWidget* watched, std::function<bool(QKeyEvent*)> handler)
      : QObject(watched), handler_(std::move(handler)) {
    watched->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    return event->type() == QEvent::KeyPress && handler_(static_cast<QKeyEvent*>(event));
  }

 private:
  std::function<bool(QKeyEvent*)> handler_;
};

DrawingArea* MakeArea(const char* name, int widthTwips, int heightTwips, QWidget* parent) {
  auto* area = new DrawingArea(QString::fromLatin1(name), parent);
  const QSize size(TwipsToPixels(widthTwips), TwipsToPixels(heightTwips));
  area->setFixedSize(size);
  area->Image()->Resize(size);
  return area;
}

QLineEdit* MakeBox(const char* name, QWidget* parent) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(QString::fromLatin1(name));
  return box;
}

QString FieldText(const platform::Recordset& rows, const QString& field) {
  const QVariant v = rows.Field(field);
  return v.isValid() ? v.toString() : QString();
}

}  // namespace

DefinitionEditor::DefinitionEditor(const definitions::DefinitionTables& tables, const QString& name,
                                   const QString& caption, QString& currentName, RangeFields ranges,
                                   QWidget* parent)
    : QWidget(parent),
      tables_(tables),
      currentName_(currentName),
      ranges_(ranges),
      lists_(database_, [this](QString* error) { return ReadHeads(error) && ReadOwnLists(error); }) {
  setObjectName(name);
  setWindowTitle(caption);
  setAttribute(Qt::WA_DeleteOnClose);
}

void DefinitionEditor::Load(QHBoxLayout* ownRow) {
  BuildControls();
  LayOutControls(ownRow);
  WireControls();
  // The data sources open the main database when the window loads.
  lists_.Read();
  adjustSize();
}

void DefinitionEditor::BuildControls() {
  DBCombo1 = MakeListCombo(this, "DBCombo1");
  DBCombo1->setMinimumContentsLength(28);
  Text1 = MakeBox("Text1", this);
  Text2 = MakeBox("Text2", this);
  Text3 = MakeBox("Text3", this);
  Text4 = MakeBox("Text4", this);
  Text5 = MakeBox("Text5", this);
  Text6 = MakeBox("Text6", this);
  Text5->setMaxLength(kDateTimeWidth);
  Text6->setMaxLength(kDateTimeWidth);
  for (QLineEdit* box : {Text1, Text2, Text3, Text5, Text6}) box->setMaximumWidth(TwipsToPixels(1200));
  Label3 = MakeLabel(this, "Label3", QStringLiteral("Distance (m)"));

  Grid1 = new QTableWidget(1, 2, this);
  Grid1->setObjectName(QStringLiteral("Grid1"));
  Grid1->horizontalHeader()->hide();
  Grid1->verticalHeader()->hide();
  Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
  // Tab and Shift+Tab move on to the next control; the arrow keys go from cell to cell.
  Grid1->setTabKeyNavigation(false);
  Grid1->setColumnWidth(0, TwipsToPixels(kGridColumnTwips));
  Grid1->setColumnWidth(1, TwipsToPixels(kGridColumnTwips));
  Grid1->verticalHeader()->setDefaultSectionSize(Grid1->fontMetrics().height() + 4);
  Grid1->setFixedWidth(TwipsToPixels(2 * kGridColumnTwips) + Grid1->verticalScrollBar()->sizeHint().width() +
                       2 * Grid1->frameWidth());
  Picture1 = MakeArea("Picture1", 7215, 2130, this);
  Picture2 = MakeArea("Picture2", 645, 2400, this);
  Picture3 = MakeArea("Picture3", 7215, 285, this);
}

void DefinitionEditor::LayOutControls(QHBoxLayout* ownRow) {
  Frame2 = new QFrame(this);
  Frame2->setObjectName(QStringLiteral("Frame2"));
  Frame2->setFrameShape(QFrame::StyledPanel);
  auto* fields = new QGridLayout(Frame2);
  fields->setContentsMargins(6, 4, 6, 4);
  fields->setVerticalSpacing(3);
  fields->addWidget(MakeLabel(Frame2, nullptr, QStringLiteral("Freq. in MHz")), 0, 0);
  fields->addWidget(Text1, 0, 1);
  fields->addWidget(MakeLabel(Frame2, nullptr, QStringLiteral("Level")), 0, 2);
  fields->addWidget(Text2, 0, 3);
  fields->addWidget(Label3, 0, 4);
  fields->addWidget(Text3, 0, 5);
  fields->addWidget(MakeLabel(Frame2, nullptr, QStringLiteral("Date")), 1, 0);
  fields->addWidget(Text5, 1, 1);
  fields->addWidget(MakeLabel(Frame2, nullptr, QStringLiteral("Time")), 1, 2);
  fields->addWidget(Text6, 1, 3);
  fields->addWidget(MakeLabel(Frame2, nullptr, QStringLiteral("Memo:")), 2, 0);
  fields->addWidget(Text4, 2, 1, 1, 5);
  fields->setColumnStretch(6, 1);

  auto* graph = new QGridLayout;
  graph->setSpacing(0);
  graph->addWidget(Picture2, 0, 0, 2, 1, Qt::AlignTop);
  graph->addWidget(Picture1, 0, 1, Qt::AlignTop);
  graph->addWidget(Picture3, 1, 1, Qt::AlignTop);
  graph->setRowStretch(2, 1);

  auto* top = new QHBoxLayout;
  top->addWidget(DBCombo1);
  top->addLayout(ownRow);
  top->addStretch(1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(Grid1);
  bottom->addLayout(graph);
  Grid1->setFixedHeight(Picture2->height());
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->setSpacing(4);
  layout->addLayout(top);
  layout->addWidget(Frame2);
  layout->addLayout(bottom);
}

void DefinitionEditor::WireControls() {
  // Key filters of the entry boxes: Enter in the frequency goes on to the level, Enter in the
  // level stores the point, Enter in the distance stores it as Enter in every head box does;
  // only the level takes a minus sign.
  new NumericKeyFilter(Text1, [this] { Text1_Enter(); }, false);
  new NumericKeyFilter(Text2, [this] { Text2_Enter(); }, true);
  new NumericKeyFilter(Text3, [this] { WriteBoundFields(); }, false);
  // Enter chooses the line named in the box (and beeps); other keys and the mouse as in every list.
  // Definitions that could not be read when the window opened are read, as at an activation, when
  // the user first reaches for the box.
  new ListComboEvents(DBCombo1, [this] { return HeadRows() > 0; }, [this] { DBCombo1_Choose(false); }, [this] {
    if (lists_.Activate(windowTitle()) == ListsRead::Now) ShowChosen(false);
  });
  new KeyDownFilter(DBCombo1->lineEdit(), [this](QKeyEvent* key) {
    if (!IsEnter(key) || HeadRows() == 0) return false;
    DBCombo1_Choose(true);
    return true;
  });
  new KeyDownFilter(Grid1, [this](QKeyEvent* key) {
    Grid1_KeyDown(key->key());
    return key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete;
  });
  connect(Grid1, &QTableWidget::cellClicked, this, [this] { Grid1_Click(); });
  // A box is also left when another window is brought to the front, inside Qt's code for that
  // change: closed while the write's message is open, the editor is deleted after that code.
  for (QLineEdit* box : {Text3, Text4, Text5, Text6})
    connect(box, &QLineEdit::editingFinished, this, [this] {
      const DeletionHold hold(this, DeletionHold::Release::AfterReturn);
      WriteBoundFields();
    });
  new WindowActivation(this, [this] { Form_Activate(); }, [this] { Form_Deactivate(); },
                       [this] { return QStringList{CurrentName()}; });
}

int DefinitionEditor::HeadRows() const { return Data2.IsOpen() ? Data2.RecordCount() : 0; }

bool DefinitionEditor::HasCurrent() const { return Data2.IsOpen() && Data2.Position() >= 0; }

QString DefinitionEditor::CurrentName() const { return HasCurrent() ? FieldText(Data2, tables_.name) : QString(); }

int32_t DefinitionEditor::CurrentNumber() const {
  return WholeField(Data2, tables_.number).value_or(0);
}

bool DefinitionEditor::ReadHeads(QString* error) {
  const auto open = [this](platform::Recordset& rows) {
    return rows.Open(database_, definitions::HeadsByName(tables_));
  };
  return ReadListRows(database_, Data2, open, DBCombo1, tables_.name, error);
}

void DefinitionEditor::OpenPoints() {
  if (!HasCurrent()) {
    Data1.Close();
    return;
  }
  const int32_t number = CurrentNumber();
  platform::Recordset points;
  if (definitions::OpenPoints(points, database_, tables_, number)) {
    Data1 = std::move(points);
    pointsOf_ = number;
  } else if (pointsOf_ != number) {
    // Points that cannot be read anew (another program holds the file) stay as read last, as
    // long as they are the points of the definition shown.
    Data1.Close();
  }
}

void DefinitionEditor::Refresh() {
  if (!CanPaint()) return;
  OpenPoints();
  ShowCurrent();
}

void DefinitionEditor::ShowCurrent() {
  // Definitions that could not be read show as an empty window: nothing is stored for it.
  if (!CanPaint() && Data2.IsOpen()) return;
  ShowText(DBCombo1, CurrentName());
  ShowBoundFields();
  PaintOwnControls();
  DrawEditor();
}

void DefinitionEditor::ShowDefinition(const QString& name) {
  if (!WriteBoundFields()) return;
  if (lists_.Read() == ListsRead::Before) ReadHeads();
  if (HeadRows() == 0) return;
  definitions::FindName(Data2, tables_, TrimBlanks(name));
  Text1->clear();
  Text2->clear();
  Refresh();
}

void DefinitionEditor::DrawEditor() {
  Picture1->Surface().Cls();
  Picture2->Surface().Cls();
  Picture3->Surface().Cls();
  {
    const QSignalBlocker block(Grid1);
    Grid1->setRowCount(1);
    Grid1->setItem(0, 0, new QTableWidgetItem);
    Grid1->setItem(0, 1, new QTableWidgetItem);
  }
  const std::vector<definitions::DefinitionPoint> points = definitions::ReadPoints(Data1);
  if (points.empty()) {
    Grid1->setCurrentCell(0, 1);
    return;
  }
  Grid1->setColumnWidth(0, TwipsToPixels(kGridColumnTwips));
  Grid1->setColumnWidth(1, TwipsToPixels(kGridColumnTwips));
  {
    const QSignalBlocker block(Grid1);
    Grid1->setRowCount(static_cast<int>(points.size()));
    for (int row = 0; row < static_cast<int>(points.size()); ++row) {
      const definitions::DefinitionPoint& p = points[static_cast<size_t>(row)];
      Grid1->setItem(row, 0, new QTableWidgetItem(NumberText(p.frequency)));
      Grid1->setItem(row, 1, new QTableWidgetItem(FormatNumber(ShownLevel(p.level), "###0.00")));
    }
  }
  Grid1->setCurrentCell(Grid1->rowCount() - 1, 1);
  limits::GraphRanges ranges = limits::RangesOf(points);
  limits::RenderGraph({Picture1->Surface(), Picture2->Surface(), Picture3->Surface()}, ranges, points, Style());
  ranges_.freqMin = ranges.freqMin;
  ranges_.freqMax = ranges.freqMax;
  ranges_.levelMin = ranges.levelMin;
  ranges_.levelMax = ranges.levelMax;
}

void DefinitionEditor::DBCombo1_Choose(bool enter) {
  if (HeadRows() == 0) return;
  if (!WriteBoundFields()) return;
  if (definitions::FindName(Data2, tables_, DBCombo1->currentText())) {
    OpenPoints();
    Text1->setText(QStringLiteral("0"));
    Text2->setText(QStringLiteral("0"));
    if (enter) QApplication::beep();
  }
  Refresh();
}

std::optional<float> DefinitionEditor::FrequencyOfRow(int row) const {
  const QTableWidgetItem* item = Grid1->item(row, 0);
  if (!item) return std::nullopt;
  const std::optional<double> f = ParseLocaleNumber(item->text());
  return f ? CSngChecked(*f) : std::nullopt;
}

void DefinitionEditor::LoadPointOfRow(int row) {
  if (!Data1.IsOpen() || Data1.RecordCount() == 0) return;
  const std::optional<float> f = FrequencyOfRow(row);
  if (!f || !definitions::FindPoint(Data1, *f)) return;
  const std::vector<definitions::DefinitionPoint> point = definitions::ReadPoints(Data1);
  const int at = Data1.Position();
  if (at < 0 || at >= static_cast<int>(point.size())) return;
  Text1->setText(NumberText(point[static_cast<size_t>(at)].frequency));
  Text2->setText(NumberText(ShownLevel(point[static_cast<size_t>(at)].level)));
}

void DefinitionEditor::Grid1_Click() { LoadPointOfRow(Grid1->currentRow()); }

void DefinitionEditor::Grid1_KeyDown(int key) {
  if (key != Qt::Key_Backspace && key != Qt::Key_Delete) {
    LoadPointOfRow(Grid1->currentRow());
    return;
  }
  if (!HasCurrent() || !Data1.IsOpen() || Data1.RecordCount() == 0) return;
  const std::optional<float> f = FrequencyOfRow(Grid1->currentRow());
  if (!f || !definitions::FindPoint(Data1, *f)) return;
  const int32_t number = CurrentNumber();
  if (!StorePoints([&](QString* error) { return definitions::DeletePoint(database_, tables_, number, *f, error); }))
    return;
  OpenPoints();
  DrawEditor();
  QApplication::beep();
}

void DefinitionEditor::Text1_Enter() { Text2->setFocus(); }

void DefinitionEditor::Text2_Enter() {
  // Nothing is stored unless both boxes hold a number and a definition is shown.
  const std::optional<double> frequency = ParseLocaleNumber(Text1->text());
  const std::optional<double> typed = ParseLocaleNumber(Text2->text());
  if (!frequency || !typed) return;
  const std::optional<float> f = CSngChecked(*frequency);
  const std::optional<float> level = StoredLevel(*typed);
  if (!f || !level || !std::isfinite(*f) || !std::isfinite(*level)) return;
  // A point the database refuses keeps its entry in the boxes, to be stored again.
  const int32_t number = CurrentNumber();
  const auto store = [&](QString* error) {
    return definitions::StorePoint(database_, tables_, number, *f, *level, error);
  };
  if (!StorePoints(store)) return;
  OpenPoints();
  Text1->clear();
  Text2->clear();
  Text1->setFocus();
  DrawEditor();
  QApplication::beep();
}

void DefinitionEditor::Form_Activate() {
  const ListsRead read = lists_.Activate(windowTitle());
  if (read != ListsRead::Not) ShowChosen(read == ListsRead::Before);
}

void DefinitionEditor::ShowChosen(bool readAnew) {
  if (currentName_.isEmpty()) {
    // Definitions read just now show from their first.
    if (!readAnew) Refresh();
    return;
  }
  if (!WriteBoundFields()) return;
  // Lines added or deleted by other windows appear or disappear.
  if (readAnew) ReadHeads();
  definitions::FindName(Data2, tables_, TrimBlanks(currentName_));
  Refresh();
}

void DefinitionEditor::Form_Deactivate() {
  if (HasCurrent()) currentName_ = CurrentName();
  WriteBoundFields();
}

void DefinitionEditor::closeEvent(QCloseEvent* event) {
  const QPointer<DefinitionEditor> alive(this);
  Form_Deactivate();
  if (alive) QWidget::closeEvent(event);
}

bool DefinitionEditor::StoreForShown(const std::function<bool(QString* error)>& store,
                                     const std::function<void()>& showStored) {
  // Definitions not read yet are read first; what was given to a window that showed none is
  // not stored into the definition it shows now.
  if (lists_.Read() == ListsRead::Now) {
    Refresh();
    return false;
  }
  return StoreOrShowStored(
      windowTitle(),
      [&](QString* error) {
        if (Data2.IsOpen()) return store(error);
        *error = RowsNotReadReason(database_, Data2);
        return false;
      },
      showStored);
}

bool DefinitionEditor::WriteHeadField(const QString& field, const QVariant& value) {
  if (!HasCurrent() && Data2.IsOpen()) return true;
  return StoreForShown(
      [&](QString* error) {
        if (Data2.Edit() && Data2.SetField(field, value) && Data2.Update()) return true;
        *error = Data2.LastError();
        Data2.CancelUpdate();
        return false;
      },
      [this] { ShowCurrent(); });
}

bool DefinitionEditor::StorePoints(const std::function<bool(QString* error)>& store) {
  if (!HasCurrent() && Data2.IsOpen()) return false;
  return StoreForShown(store, [this] { DrawEditor(); });
}

void DefinitionEditor::ShowBoundText(QLineEdit* box, const QString& text) {
  box->setText(text);
  // What the box shows, which is less than the field's text when the field holds more than the
  // box takes: only what the user then changes in the box is written.
  shownTexts_[box] = box->text();
}

bool DefinitionEditor::Changed(const QLineEdit* box) const { return box->text() != shownTexts_.value(box); }

void DefinitionEditor::ShowBoundFields() {
  const QVariant distance = Data2.Field(main_columns::Distance);
  ShowBoundText(Text3, distance.isValid() ? NumberText(distance.toFloat()) : QString());
  ShowBoundText(Text4, FieldText(Data2, main_columns::Memo));
  ShowBoundText(Text5, FieldText(Data2, main_columns::Date));
  ShowBoundText(Text6, FieldText(Data2, main_columns::Time));
  // A text longer than its box shows its start.
  for (QLineEdit* box : {Text4, Text5, Text6}) box->setCursorPosition(0);
}

bool DefinitionEditor::WriteBoundFields() {
  if (!HasCurrent() && Data2.IsOpen()) return true;
  // Only a box the user changed since it was filled from the row is written: showing,
  // activating or switching the window never writes.
  if (Changed(Text3)) {
    const std::optional<double> typed = Text3->text().trimmed().isEmpty() ? 0.0 : ParseLocaleNumber(Text3->text());
    if (typed) {
      if (!WriteHeadField(main_columns::Distance, *typed)) return false;
      shownTexts_[Text3] = Text3->text();
    }
  }
  const std::pair<QLineEdit*, QString> texts[] = {
      {Text4, main_columns::Memo}, {Text5, main_columns::Date}, {Text6, main_columns::Time}};
  for (const auto& [box, field] : texts) {
    if (!Changed(box)) continue;
    if (!WriteHeadField(field, box->text())) return false;
    shownTexts_[box] = box->text();
  }
  return true;
}
