/*
 * Supplies the two row kinds the New / Copy window works on, tests and configurations, both built
 * from one class. That class takes a function that yields the table layout, the window texts, the
 * editor state name to hand on, an editor opener and whether adding opens the editor. The window
 * lists rows through OpenSources, OpenDestinations and Find, adds a typed name through Add, copies
 * through Copy and finally calls OpenEditor. Each kind is a function-local static, built on the
 * first call and returned by reference on every later call.
 */
#include "testdefs/new_copy_kinds.h"

#include "core/blanks.h"
#include "core/records/records.h"
#include "core/refusals.h"
#include "testdefs/config_table.h"
#include "testdefs/editor_windows.h"
#include "testdefs/named_table.h"
#include "testdefs/shown_row.h"
#include "testdefs/test_table.h"

namespace {

// Rows of a named table: a new row holds only its name, a copy sets the copied fields.
class SettingRows : public NewCopyRows {
 public:
  // The two fixed texts head the window's messages for a name that exists already and for an add
  // that failed; `currentName` is passed on as a reference to the caller's string, not as a copy.
  SettingRows(const NamedTableLayout& (*table)(), QString window, QString caption, QString viewCaption,
              QString& currentName, void (*openEditor)(const QString& name), bool addOpensEditor)
      : NewCopyRows(std::move(window), std::move(caption), std::move(viewCaption),
                    QStringLiteral("Configuration exist ( "), QStringLiteral("Not added ( "), currentName,
                    addOpensEditor, true),
        table_(table),
        openEditor_(openEditor) {}

  QString NameField() const override { return table_().nameField; }

  bool OpenSources(platform::Database& db, platform::Recordset& rows) const override {
    // Both lists are read anew with an empty name, so each stands on the first row of the table;
    // false means the table could not be read, and the rows keep what they held.
    return ReopenOnName(db, table_(), rows, QString());
  }

  bool OpenDestinations(platform::Database& db, platform::Recordset& rows) const override {
    return ReopenOnName(db, table_(), rows, QString());
  }

  bool Find(platform::Recordset& rows, const QString& name) const override {
    // The match is made on the layout's name field only, so the window finds a row by the exact
    // text its list shows.
    return FindRow(rows, table_().nameField, name);
  }

  NewRowOutcome Add(platform::Database& db, const QString& typed) const override {
    // Blanks around the typed name are trimmed before the add, so "  A  " adds a row named A; a
    // name that trims to nothing adds nothing and carries no message.
    const QString name = TrimBlanks(typed);
    QString error;
    switch (AddNamedRow(db, table_(), name, &error)) {
      case AddRowOutcome::EmptyName:
        return {NewRowOutcome::Result::Nothing, name, {}};
      case AddRowOutcome::Exists:
        return {NewRowOutcome::Result::Exists, name, {}};
      case AddRowOutcome::Failed:
        return {NewRowOutcome::Result::Failed, name, error};
      case AddRowOutcome::Added:
        break;
    }
    return {NewRowOutcome::Result::Added, name, {}};
  }

  // The source is read afresh from the table by the name its list shows; a list text that names
  // no row copies nothing.
  QString Copy(platform::Database& db, const platform::Recordset&, const QString& from, const platform::Recordset&,
               const QString& to) const override {
    QString error;
    // The destination is looked up only when the source lookup worked, so the first failure's
    // reason stays in `error`, and the refusal text below carries it. Example: source found and
    // destination missing gives two engaged values, one of them false, and so an empty result.
    const std::optional<bool> source = HasNamedRow(db, table_(), from, &error);
    const std::optional<bool> destination = source ? HasNamedRow(db, table_(), to, &error) : std::nullopt;
    if (source && destination) {
      // An empty result means no message: either a list text that names no row or, below, a copy
      // that succeeded.
      if (!*source || !*destination) return {};
      if (CopyNamedRow(db, table_(), from, to, &error)) return {};
    }
    return RefusedText(QStringLiteral("Nothing copied ( ") + from + QStringLiteral(" -> ") + to + QStringLiteral(" )"),
                       error);
  }

  void OpenEditor(const QString& name) const override { openEditor_(name); }

 private:
  // Called on each use, so the layout is fetched afresh each time rather than held by the kind.
  const NamedTableLayout& (*table_)();
  void (*openEditor_)(const QString& name);
};

}  // namespace

const NewCopyRows& NewTestKind() {
  // Adding a test does not open its editor; the configuration kind below passes true and does.
  static const SettingRows kind{&TestTableLayout,
                                QStringLiteral("newtest"),
                                QStringLiteral("New / Copy Test"),
                                QStringLiteral("View Test"),
                                EditorState.CurrentTestName,
                                &OpenTestOn,
                                false};
  return kind;
}

const NewCopyRows& NewConfigKind() {
  static const SettingRows kind{&ConfigTableLayout,
                                QStringLiteral("newconf"),
                                QStringLiteral("New / Copy Configuration"),
                                QStringLiteral("View definition"),
                                EditorState.CurrentConfigName,
                                &OpenConfigOn,
                                true};
  return kind;
}
