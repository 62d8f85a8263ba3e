#pragma once
#include <QHash>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/widgets/stored_lists.h"
#include "limits/editor_graph.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "storage/definition_tables.h"

class DrawingArea;
class QComboBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QTableWidget;

// An editor of one definition at a time (a limit line or a loss/gain component): chooses it by
// name, shows and writes the fields of its head row, and adds, overwrites and deletes its points,
// which it shows as a point list and a graph. The limit-line and the component editor are this
// window configured: how a stored level is shown and typed, the controls of their own and which
// name they hand over to the other windows.
class DefinitionEditor : public QWidget {
  Q_OBJECT

 public:
  // Paints the current definition: name, points, own controls, point list and graph.
  void Refresh();
  // Makes the definition of that name current (whole name, letter case ignored; the list is
  // read anew, so a definition another window just added is found), empties the point entry
  // boxes and paints. Writes only what the user changed on the definition shown before.
  void ShowDefinition(const QString& name);

  // Events.
  void DBCombo1_Choose(bool enter);
  void Grid1_Click();
  void Grid1_KeyDown(int key);
  void Text1_Enter();
  void Text2_Enter();
  void Form_Activate();
  void Form_Deactivate();

  // Fills the point list from Data1, sets the graph ranges and draws the graph.
  void DrawEditor();

  // The name of the current definition, or nothing when there is none.
  QString CurrentName() const;
  bool HasCurrent() const;
  int32_t CurrentNumber() const;

  QComboBox* DBCombo1 = nullptr;
  QLineEdit* Text1 = nullptr;  // frequency in MHz
  QLineEdit* Text2 = nullptr;  // level as shown
  QLineEdit* Text3 = nullptr;  // distance in metres
  QLineEdit* Text4 = nullptr;  // memo
  QLineEdit* Text5 = nullptr;  // date as typed
  QLineEdit* Text6 = nullptr;  // time as typed
  QLabel* Label3 = nullptr;    // "Distance (m)"
  QTableWidget* Grid1 = nullptr;
  DrawingArea* Picture1 = nullptr;  // graph
  DrawingArea* Picture2 = nullptr;  // level labels
  DrawingArea* Picture3 = nullptr;  // frequency labels
  QFrame* Frame2 = nullptr;

 protected:
  // Where the editor keeps the graph ranges of its last grid fill.
  struct RangeFields {
    float& freqMin;
    float& freqMax;
    float& levelMin;
    float& levelMax;
  };
  DefinitionEditor(const definitions::DefinitionTables& tables, const QString& name, const QString& caption,
                   QString& currentName, RangeFields ranges, QWidget* parent);
  // Builds the common controls with the editor's own ones in `ownRow`, opens the data sources
  // and places the window. Called by the derived constructor once its own controls exist.
  void Load(QHBoxLayout* ownRow);

  // What the editors do differently.
  virtual float ShownLevel(float stored) const = 0;
  virtual std::optional<float> StoredLevel(double typed) const = 0;
  virtual bool CanPaint() const { return HeadRows() > 0; }
  virtual void PaintOwnControls() = 0;
  virtual limits::GraphStyle Style() const = 0;
  // Reads the lists of the editor's own controls when the definitions are first read; false,
  // with why, when one cannot be read.
  virtual bool ReadOwnLists(QString* /*error*/) { return true; }
  // Fills the boxes bound to the head row from the current row.
  virtual void ShowBoundFields();
  // Writes the bound boxes that the user changed since they were filled, each into its field
  // of the current row. False when the database refused one: the window then shows the stored
  // fields again and has told the user, and may have been closed meanwhile.
  bool WriteBoundFields();

  // Shows the current definition with its points as last read: what is stored, when a write
  // was refused (the file may be too busy to be read again). Definitions that could not be read
  // at all show as an empty window.
  void ShowCurrent();
  // Writes one field of the current head row at once; true also when the table has no
  // definition, so that there is nothing to write to. False when the database refused it, or
  // the definitions could not be read: then the window shows what is stored again and has told
  // the user, and may have been closed meanwhile.
  bool WriteHeadField(const QString& field, const QVariant& value);
  // Stores the result of `store` (a point written or deleted), or shows the stored points again
  // and tells the user; false then, and the window may have been closed meanwhile. False too,
  // storing nothing and saying nothing, when the table has no definition.
  bool StorePoints(const std::function<bool(QString* error)>& store);
  int HeadRows() const;
  void closeEvent(QCloseEvent* event) override;

  const definitions::DefinitionTables& tables_;
  platform::Database database_;
  platform::Recordset Data1;  // points of the current definition, ascending frequency
  platform::Recordset Data2;  // head rows in ascending name; the current one is edited

 private:
  // The steps of Load: the common controls made; placed in the window's frame, graph and rows
  // (the editor's own controls in `ownRow`); their key filters and events connected.
  void BuildControls();
  void LayOutControls(QHBoxLayout* ownRow);
  void WireControls();
  void OpenPoints();
  // Reads the list of definitions anew (other windows add and delete them), standing on the
  // first; a list that cannot be read keeps its rows and its current row, and `error` says why.
  bool ReadHeads(QString* error = nullptr);
  // At an activation: shows the definition the other windows last chose (currentName_), the
  // list of definitions read anew first when `readAnew`; without a chosen one, definitions read
  // just now show from their first.
  void ShowChosen(bool readAnew);
  // Shows a head field's text in its box; the box counts as changed once its text differs.
  void ShowBoundText(QLineEdit* box, const QString& text);
  bool Changed(const QLineEdit* box) const;
  void LoadPointOfRow(int row);
  // Runs `store` for the definition shown, or refuses it when the definitions could not be read
  // (the database did not open, or another program held it): told as a refusal of the database.
  // Definitions not read yet are read first: the window then shows what is stored, and nothing
  // is stored into a definition the user had not seen.
  bool StoreForShown(const std::function<bool(QString* error)>& store, const std::function<void()>& showStored);
  std::optional<float> FrequencyOfRow(int row) const;

  QString& currentName_;  // CurrentLimitName or CurrentLosName
  RangeFields ranges_;
  QHash<const QLineEdit*, QString> shownTexts_;  // what each bound box was filled with
  std::optional<int32_t> pointsOf_;              // the number whose points Data1 holds
  StoredLists lists_;                            // whether Data2 and the own lists were read
};
