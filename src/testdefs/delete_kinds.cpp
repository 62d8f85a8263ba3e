/*
 * Provides the DeleteRows kinds for tests and configurations. SettingRows holds a function that
 * yields the table layout and answers the delete window's calls: the name field, opening all rows,
 * finding a row by name and deleting by the shown name. Delete looks in the table itself, not in
 * the window's open rows. It tells a missing row, a deleted one and a refusal apart, and a refusal
 * carries its reason.
 */
#include "testdefs/delete_kinds.h"

#include "testdefs/config_table.h"
#include "testdefs/named_table.h"
#include "testdefs/shown_row.h"
#include "testdefs/test_table.h"

namespace {

// Rows of a named table, found in the table itself by the whole name the list shows.
class SettingRows : public DeleteRows {
 public:
  SettingRows(const NamedTableLayout& (*table)(), QString window, QString caption, QString button)
      : DeleteRows(std::move(window), std::move(caption), std::move(button), true, true), table_(table) {}

  QString NameField() const override { return table_().nameField; }

  bool Open(platform::Database& db, platform::Recordset& rows) const override {
    return ReopenOnName(db, table_(), rows, QString());
  }

  bool Find(platform::Recordset& rows, const QString& name) const override {
    return FindRow(rows, table_().nameField, name);
  }

  DeleteOutcome Delete(platform::Database& db, platform::Recordset&, const QString& shown) const override {
    QString error;
    // HasNamedRow gives nothing when the table cannot be read and sets error; that case falls
    // through to Refused with that reason.
    const std::optional<bool> exists = HasNamedRow(db, table_(), shown, &error);
    if (exists && !*exists) return {DeleteOutcome::Result::NotFound, shown, {}};
    // DeleteNamedRow repeats the lookup in its own transaction, so a row removed in between is
    // refused with its reason rather than reported deleted.
    if (exists && DeleteNamedRow(db, table_(), shown, &error)) return {DeleteOutcome::Result::Deleted, shown, {}};
    return {DeleteOutcome::Result::Refused, shown, error};
  }

 private:
  const NamedTableLayout& (*table_)();
};

}  // namespace

const DeleteRows& DeleteTestKind() {
  // Built once, on the first call, and shared by every window of this kind.
  static const SettingRows kind{&TestTableLayout, QStringLiteral("deltest"), QStringLiteral("Delete test"),
                                QStringLiteral("Delete test")};
  return kind;
}

const DeleteRows& DeleteConfigKind() {
  static const SettingRows kind{&ConfigTableLayout, QStringLiteral("delconf"), QStringLiteral("Delete Configurations"),
                                QStringLiteral("Delete configuration")};
  return kind;
}
