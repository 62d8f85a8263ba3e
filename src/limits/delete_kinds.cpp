/*
 * Binds the generic delete-rows behaviour to the two definition kinds. Each kind opens its own
 * list of head rows, finds a typed name among them, and deletes that definition with all its
 * points through its definition tables. Both kinds are function-local statics: they are built on
 * the first call and shared by every caller after that.
 */
#include "limits/delete_kinds.h"

#include "core/blanks.h"
#include "storage/definition_tables.h"

namespace {

// Definitions of one kind: a head row goes together with all its points.
class DefinitionRows : public DeleteRows {
 public:
  // The caption is passed to the base for both of its caption arguments.
  DefinitionRows(const definitions::DefinitionTables& tables, QString window, QString caption, QString listed,
                 bool clearsTextWithoutRows)
      : DeleteRows(std::move(window), caption, caption, clearsTextWithoutRows, false),
        tables_(tables),
        listed_(std::move(listed)) {}

  QString NameField() const override { return tables_.name; }

  bool Open(platform::Database& db, platform::Recordset& rows) const override { return rows.Open(db, listed_); }

  bool Find(platform::Recordset& rows, const QString& name) const override {
    return definitions::FindName(rows, tables_, name);
  }

  // The shown text is trimmed before the search, so " A1 " finds row "A1". The outcome carries the
  // trimmed name, and when the database refuses the delete it also carries the database's message.
  DeleteOutcome Delete(platform::Database& db, platform::Recordset& rows, const QString& shown) const override {
    const QString name = TrimBlanks(shown);
    if (!definitions::FindName(rows, tables_, name)) return {DeleteOutcome::Result::NotFound, name, {}};
    QString error;
    if (definitions::DeleteDefinition(db, tables_, rows, &error)) return {DeleteOutcome::Result::Deleted, name, {}};
    return {DeleteOutcome::Result::Refused, name, error};
  }

 private:
  const definitions::DefinitionTables& tables_;
  QString listed_;  // the rows offered
};

}  // namespace

// Limit lines are listed in stored order and clear the text even when no rows are left.
const DeleteRows& DeleteLimitKind() {
  static const DefinitionRows kind{definitions::LimitTables(), QStringLiteral("dellim"),
                                   QStringLiteral("Delete limitdefinition"),
                                   definitions::HeadsInStoredOrder(definitions::LimitTables()), true};
  return kind;
}

// Loss/gain components are listed by name and clear the text only while rows exist.
const DeleteRows& DeleteLosKind() {
  static const DefinitionRows kind{definitions::LosTables(), QStringLiteral("dellos"),
                                   QStringLiteral("Delete Loss/Gain Components"),
                                   definitions::NumberedHeadsByName(definitions::LosTables()), false};
  return kind;
}
