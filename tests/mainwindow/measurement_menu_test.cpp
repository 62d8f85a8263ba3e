// Saving and loading measurements through the menu "&Data".
#include <QAction>
#include <QDir>
#include <QFile>
#include <sqlite3.h>

#include "core/records/records.h"
#include "main_window_fixture.h"

namespace {

// One value of a query's first row, as text; empty when there is none.
QString QueryText(const QString& path, const QString& sql) {
  sqlite3* db = nullptr;
  QString out;
  if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
      out = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return out;
}

}  // namespace

using MeasurementMenuTest = MainWindowTest;

// Saving writes the live traces into a new file; an existing file is replaced completely.
TEST_F(MeasurementMenuTest, SaveWritesTheLiveTraces) {
  MDI& w = StartNormal();
  QFile old(Path("m1.mes"));
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("not a database");
  old.close();
  for (int i = 1; i <= 2001; ++i) TraceStore.SampleTrace[i] = static_cast<int16_t>(-100 - (i % 7));
  TraceStore.SampleTrace[1000] = -25;  // -10 dBmW
  prompts.ExpectSaveFileDialog("Select Measurement", Path("m1.mes"));
  Click("mnusmeasurement");

  const auto& request = prompts.shown().at(0).fileDialog;
  EXPECT_EQ(request.filter, "Measurement (*.mes) |*.mes");
  EXPECT_EQ(request.filterIndex, 1);
  EXPECT_EQ(request.defaultExtension, "MES");
  EXPECT_EQ(request.flags, 8198);
  EXPECT_EQ(TraceStore.MeasFilePath.TrimmedRight(), Path("m1.mes"));
  EXPECT_EQ(QueryText(Path("m1.mes"), "select count(*) from Measurement"), "2001");
  EXPECT_EQ(QueryText(Path("m1.mes"), "select count(*) from Settings"), "1");
  EXPECT_EQ(QueryText(Path("m1.mes"), "select Sample_dBmW from Measurement where rowid = 1000").toDouble(), -10.0);
  EXPECT_EQ(w.windowTitle(), "Quarnel - V1.53       Offline") << "saving leaves the caption";
  EXPECT_EQ(LinkState.Busy, 0);

  // The next dialog proposes the name the last one chose.
  prompts.ExpectSaveFileDialog("Select Measurement", std::nullopt);
  Click("mnusmeasurement");
  EXPECT_EQ(prompts.shown().at(1).fileDialog.fileName, Path("m1.mes"));
}

// A file that cannot be created is reported.
TEST_F(MeasurementMenuTest, SaveFailuresAreReported) {
  StartNormal();
  const QString unwritable = Path("no-such-folder/m.mes");
  prompts.ExpectSaveFileDialog("Select Measurement", unwritable);
  prompts.ExpectMessageBox("Measurement not saved ( " + unwritable + " )", "Select Measurement",
                           platform::MsgBoxResult::Ok);
  Click("mnusmeasurement");
  EXPECT_EQ(LinkState.Busy, 0);
}

// A path that MeasFilePath cannot hold whole is refused in the dialog, before it asks to create
// or replace the file: the reason, then the dialog again; nothing is deleted or written.
TEST_F(MeasurementMenuTest, SaveRefusesAPathTooLongInTheDialog) {
  StartNormal();
  // A path of `length` characters in the program folder.
  const auto pathOf = [this](int length) { return Path(QString(length - int(dir.path().size()) - 5, 'x') + ".mes"); };
  struct Case {
    const char* name;
    int length;
    bool saved;
  };
  const Case cases[] = {
      {"just fits", 200, true},
      {"one character over", 201, false},
      {"far over", 400, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TraceStore.MeasFilePath = Path("before.mes");
    const QString path = pathOf(c.length);
    ASSERT_EQ(path.size(), c.length);
    prompts.ExpectSaveFileDialog("Select Measurement", path);
    if (!c.saved) {
      prompts.ExpectMessageBox("Path too long ( " + path + " )", "Select Measurement", platform::MsgBoxResult::Ok);
      prompts.ExpectSaveFileDialog("Select Measurement", std::nullopt);
    }
    Click("mnusmeasurement");
    EXPECT_TRUE(prompts.AllAnswered());
    EXPECT_EQ(TraceStore.MeasFilePath.TrimmedRight(), c.saved ? path : Path("before.mes"));
    EXPECT_EQ(QueryText(path.left(200), "select count(*) from Measurement"), c.saved ? "2001" : "");
  }
  EXPECT_EQ(QDir(dir.path()).entryList({"x*"}, QDir::Files).size(), 1);
}

// A chosen path that MeasFilePath cannot hold whole is refused before anything is loaded.
TEST_F(MeasurementMenuTest, LoadRefusesAPathTooLong) {
  MDI& w = StartNormal();
  const QString caption = w.windowTitle();
  TraceStore.MeasFilePath = Path("before.mes");
  const QString longPath = Path(QString(200, 'x') + ".mes");
  prompts.ExpectOpenFileDialog("Select Measurement", longPath);
  prompts.ExpectMessageBox("Path too long ( " + longPath + " )", "Select Measurement", platform::MsgBoxResult::Ok);
  Click("mnulmeasure");
  EXPECT_EQ(TraceStore.MeasFilePath.TrimmedRight(), Path("before.mes"));
  EXPECT_EQ(TraceStore.FileMode, kFileModeLive);
  EXPECT_EQ(w.windowTitle(), caption);
  EXPECT_TRUE(w.MenuItem("mnusmeasurement")->isEnabled());
}

// The load dialog preselects the file type of the working mode; cancelling changes nothing.
TEST_F(MeasurementMenuTest, LoadDialogFollowsTheMode) {
  MDI& w = StartNormal();
  const QString caption = w.windowTitle();
  prompts.ExpectOpenFileDialog("Select Measurement", std::nullopt);
  Click("mnulmeasure");
  Click("mnuemc");
  prompts.ExpectOpenFileDialog("Select Measurement", std::nullopt);
  Click("mnulmeasure");
  ASSERT_EQ(prompts.shown().size(), 2u);
  for (const auto& shown : prompts.shown()) {
    EXPECT_EQ(shown.fileDialog.filter, "Measurement (*.MES) |*.MES|EMC (*.emc) |*.emc");
    EXPECT_EQ(shown.fileDialog.flags, 6148);
    EXPECT_EQ(shown.fileDialog.defaultExtension, "mes");
  }
  EXPECT_EQ(prompts.shown()[0].fileDialog.filterIndex, 1);
  EXPECT_EQ(prompts.shown()[1].fileDialog.filterIndex, 2);
  EXPECT_EQ(w.windowTitle(), caption);
  EXPECT_TRUE(w.MenuItem("mnusmeasurement")->isEnabled());
}
