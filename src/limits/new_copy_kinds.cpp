/*
 * Provides two NewCopyRows descriptors, one for limit lines and one for loss/gain components, both
 * made from one DefinitionRows class. That class is set up with the definition tables, window and
 * editor names, captions and a destination query. The New/Copy window calls its hooks. Add creates
 * a definition and maps AddDefinition's result onto NewRowOutcome; Copy adds a source's missing
 * points to a destination by definition number. OpenEditor shows a name in the editor, and Closed
 * may open the editor again. Each descriptor is a function-local static, built on the first call
 * and shared from then on.
 */
#include "limits/new_copy_kinds.h"

#include <QPointer>

#include "core/records/records.h"
#include "core/refusals.h"
#include "core/widgets/panel_controls.h"
#include "core/window_registry.h"
#include "core/window_services.h"
#include "limits/definition_editor.h"
#include "storage/definition_tables.h"

namespace {

// Opens the editor `window` (creating it when closed) on the definition of that name, with its
// point entry boxes empty, and brings it to the front.
void OpenEditorOn(const QString& window, const QString& name) {
  // An empty name opens nothing.
  if (name.isEmpty()) return;
  // QPointer becomes null if the editor is deleted meanwhile, so the later check skips
  // BringToFront on a destroyed window.
  const QPointer<DefinitionEditor> editor = qobject_cast<DefinitionEditor*>(LoadWindow(window));
  if (!editor) return;
  editor->ShowDefinition(name);
  // The editor the user asked for comes to the front, also when it was open behind others.
  if (editor) BringToFront(editor);
}

// Definitions of one kind: new ones are numbered from the counter, a copy adds the points the
// destination lacks.
class DefinitionRows : public NewCopyRows {
 public:
  // The failure text "Definition not added ( " is the same for both kinds. currentName is taken by
  // reference, so it stays bound to the caller's variable.
  DefinitionRows(const definitions::DefinitionTables& tables, QString window, QString caption, QString viewCaption,
                 QString existsText, QString editor, QString destinations, QString& currentName,
                 bool refreshEditorOnClose)
      : NewCopyRows(std::move(window), std::move(caption), std::move(viewCaption), std::move(existsText),
                    QStringLiteral("Definition not added ( "), currentName, true, false),
        tables_(tables),
        editor_(std::move(editor)),
        destinations_(std::move(destinations)),
        refreshEditorOnClose_(refreshEditorOnClose) {}

  QString NameField() const override { return tables_.name; }

  bool OpenSources(platform::Database& db, platform::Recordset& rows) const override {
    // Sources are always every head row in stored order, whatever destinations_ selects.
    return rows.Open(db, definitions::HeadsInStoredOrder(tables_));
  }

  bool OpenDestinations(platform::Database& db, platform::Recordset& rows) const override {
    return rows.Open(db, destinations_);
  }

  bool Find(platform::Recordset& rows, const QString& name) const override {
    return definitions::FindName(rows, tables_, name);
  }

  NewRowOutcome Add(platform::Database& db, const QString& typed) const override {
    const definitions::AddOutcome out = definitions::AddDefinition(db, tables_, typed);
    // NoName and NoCounter both report Nothing. Exists and Failed carry the name, and Failed also
    // carries the database error text.
    switch (out.result) {
      case definitions::AddResult::NoName:
      case definitions::AddResult::NoCounter:
        return {NewRowOutcome::Result::Nothing, out.name, {}};
      case definitions::AddResult::Exists:
        return {NewRowOutcome::Result::Exists, out.name, {}};
      case definitions::AddResult::Failed:
        return {NewRowOutcome::Result::Failed, out.name, out.error};
      case definitions::AddResult::Added:
        break;
    }
    return {NewRowOutcome::Result::Added, out.name, {}};
  }

  QString Copy(platform::Database& db, const platform::Recordset& source, const QString&,
               const platform::Recordset& destination, const QString&) const override {
    // If either recordset is not on a row (position below 0), nothing is copied and an empty text
    // is returned, the same as on success.
    if (destination.Position() < 0 || source.Position() < 0) return {};
    const std::optional<int32_t> to = WholeField(destination, tables_.number);
    const std::optional<int32_t> from = WholeField(source, tables_.number);
    // A number field that is null or not a whole 32-bit value copies nothing.
    if (!to || !from) return {};
    QString error;
    // Only a failure yields text, which starts with "Nothing copied" and carries the error.
    if (!definitions::CopyMissingPoints(db, tables_, *from, *to, &error))
      return RefusedText(QStringLiteral("Nothing copied"), error);
    return {};
  }

  void OpenEditor(const QString& name) const override { OpenEditorOn(editor_, name); }

  // Only the limit-line kind sets refreshEditorOnClose_, so only closing its window calls
  // OpenWindow on Limitdef.
  void Closed() const override {
    // Not while the program is ending: the editor would open as everything closes.
    if (refreshEditorOnClose_ && !CallService(WindowServices.Unloading)) OpenWindow(editor_);
  }

 private:
  // Refers to the tables that LimitTables or LosTables returns, which must outlive this
  // descriptor.
  const definitions::DefinitionTables& tables_;
  QString editor_;        // the editor that Add New and View open
  QString destinations_;  // the rows offered as destinations
  bool refreshEditorOnClose_;
};

}  // namespace

// The limit kind offers every head row in stored order as a destination and opens the editor again
// on close.
const NewCopyRows& NewLimitKind() {
  static const DefinitionRows kind{definitions::LimitTables(),
                                   QStringLiteral("newlim"),
                                   QStringLiteral("New / Copy Limitdefinition"),
                                   QStringLiteral("View limitdefinition"),
                                   QStringLiteral("Limitdefinition exist ( "),
                                   QStringLiteral("Limitdef"),
                                   definitions::HeadsInStoredOrder(definitions::LimitTables()),
                                   EditorState.CurrentLimitName,
                                   true};
  return kind;
}

// The component kind offers only the heads that NumberedHeadsByName selects as destinations, and
// leaves the editor alone on close.
const NewCopyRows& NewLosKind() {
  static const DefinitionRows kind{definitions::LosTables(),
                                   QStringLiteral("newlos"),
                                   QStringLiteral("New / Copy Loss/Gain Components"),
                                   QStringLiteral("View definition"),
                                   QStringLiteral("losdefinition exist ( "),
                                   QStringLiteral("losdef"),
                                   definitions::NumberedHeadsByName(definitions::LosTables()),
                                   EditorState.CurrentLosName,
                                   false};
  return kind;
}
