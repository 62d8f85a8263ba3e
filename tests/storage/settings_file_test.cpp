/*
 * Tests setting.def in the program folder, a fixed 197-byte record. It holds the "def01" header, a
 * spare byte, seventeen little-endian 16-bit window values from offset 6, the mode byte at 40, the
 * 16-bit port at 41, the 32-bit baud rate at 43, and the UTF-8 database path in 150 bytes from 47,
 * padded with blanks. SaveSettingsFile first takes placement from open windows and then writes the
 * global records. LoadSettingsFile fills the records from the file; any file it cannot read brings
 * a box and the defaults. Further cases cover failed writes, a full disk, non-regular files at the
 * path and path cutting.
 */
#include <QDir>
#include <QFile>
#include <QtEndian>

#include "core/records/records.h"
#include "core/window_services.h"
#include "platform/program_folder.h"
#include "storage/settings_file.h"
#include "storage/storage_fixture.h"
#include "support/file_size_limit.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <QFileInfo>
#include <functional>

using platform::MsgBoxResult;

namespace {

class SettingsFileTest : public StorageTest {
 protected:
  // Returns empty when the file cannot be opened, which looks the same as an empty file.
  QByteArray FileBytes() {
    QFile file(SettingsFilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  void WriteFile(const QByteArray& bytes) {
    QFile file(SettingsFilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  void ExpectDefaultsBox() {
    prompts.ExpectMessageBox("Generate new default settings", "Load default settings", MsgBoxResult::Ok);
  }
  // Every stored value set to something other than its default.
  void SetEveryValue() {
    // Values 101…117 follow the fields' order in the record, so field v sits at offset 6 + 2·(v −
    // 101); for example 105 lies at 14.
    int16_t value = 101;
    for (int16_t* field : {&WindowPlacement.GrafikWindowState, &WindowPlacement.GrafikLeft, &WindowPlacement.GrafikTop,
                           &WindowPlacement.GrafikWidth, &WindowPlacement.GrafikHeight, &WindowPlacement.MeasurLeft,
                           &WindowPlacement.MeasurTop, &WindowPlacement.MeasurWindowState, &WindowPlacement.DetecLeft,
                           &WindowPlacement.DetecTop, &WindowPlacement.DetecWindowState, &WindowPlacement.TrackLeft,
                           &WindowPlacement.TrackTop, &WindowPlacement.TrackWindowState, &WindowPlacement.EmcLeft,
                           &WindowPlacement.EmcTop, &WindowPlacement.EmcWindowState})
      *field = value++;
    // EmcTop is overwritten with the lowest 16-bit value to check that the sign is kept.
    WindowPlacement.EmcTop = -32768;
    WindowPlacement.SettingsSpareByte = 0xA5;
    TraceStore.MeasMode = kMeasModeSweepAndStep;
    LinkState.ComPort = 4;
    LinkState.BaudRate = 115200;
    // A non-ASCII path, stored as UTF-8, has more bytes than characters.
    DatabaseState.DatabasePath = "/data/Messungen/Prüfstand 3/default.mdb";
  }
};

}  // namespace

TEST_F(SettingsFileTest, WrittenRecordLayout) {
  SetEveryValue();
  SaveSettingsFile();
  const QByteArray bytes = FileBytes();
  // 197 = 5 header + 1 spare + 34 window + 1 mode + 2 port + 4 baud + 150 path.
  ASSERT_EQ(bytes.size(), 197);
  const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
  EXPECT_EQ(bytes.left(5), "def01");
  EXPECT_EQ(data[5], 0xA5);
  EXPECT_EQ(qFromLittleEndian<int16_t>(data + 6), 101);   // GrafikWindowState
  EXPECT_EQ(qFromLittleEndian<int16_t>(data + 14), 105);  // GrafikHeight
  EXPECT_EQ(qFromLittleEndian<int16_t>(data + 20), 108);  // MeasurWindowState
  EXPECT_EQ(qFromLittleEndian<int16_t>(data + 36), -32768);  // EmcTop
  EXPECT_EQ(qFromLittleEndian<int16_t>(data + 38), 117);  // EmcWindowState
  EXPECT_EQ(data[40], 2);
  EXPECT_EQ(qFromLittleEndian<int16_t>(data + 41), 4);
  EXPECT_EQ(qFromLittleEndian<int32_t>(data + 43), 115200);
  const QByteArray path = QStringLiteral("/data/Messungen/Prüfstand 3/default.mdb").toUtf8();
  EXPECT_EQ(bytes.mid(47, path.size()), path);
  EXPECT_EQ(bytes.mid(47 + path.size()), QByteArray(150 - path.size(), ' '));
  // The save leaves no temporary file behind: the folder holds only setting.def.
  EXPECT_FALSE(QFile::exists(SettingsFilePath() + ".tmp"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"setting.def"});
}

TEST_F(SettingsFileTest, EveryValueSurvivesARoundTrip) {
  SetEveryValue();
  const WindowPlacementRecord placement = WindowPlacement;
  SaveSettingsFile();
  // The records are reset between save and load, so each value checked must come from the file.
  ResetRecords();
  LoadSettingsFile();
  using W = WindowPlacementRecord;
  for (int16_t W::*field : {&W::GrafikWindowState, &W::GrafikLeft, &W::GrafikTop, &W::GrafikWidth, &W::GrafikHeight,
                            &W::MeasurLeft, &W::MeasurTop, &W::MeasurWindowState, &W::DetecLeft, &W::DetecTop,
                            &W::DetecWindowState, &W::TrackLeft, &W::TrackTop, &W::TrackWindowState, &W::EmcLeft,
                            &W::EmcTop, &W::EmcWindowState})
    EXPECT_EQ(WindowPlacement.*field, placement.*field);
  EXPECT_EQ(WindowPlacement.SettingsSpareByte, 0xA5);
  EXPECT_EQ(TraceStore.MeasMode, kMeasModeSweepAndStep);
  EXPECT_EQ(LinkState.ComPort, 4);
  EXPECT_EQ(LinkState.BaudRate, 115200);
  EXPECT_EQ(DatabaseState.DatabasePath.TrimmedRight(), "/data/Messungen/Prüfstand 3/default.mdb");
}

TEST_F(SettingsFileTest, PathOfExactlyTheFieldIsStoredWhole) {
  // Exactly 150 ASCII bytes, so no padding follows the path.
  const QString path = "/" + QString(149, u'p');
  DatabaseState.DatabasePath = path;
  SaveSettingsFile();
  EXPECT_EQ(FileBytes().mid(47), path.toUtf8());
  ResetRecords();
  LoadSettingsFile();
  EXPECT_EQ(DatabaseState.DatabasePath.TrimmedRight(), path);
}

TEST_F(SettingsFileTest, UnreadableFilesGiveTheDefaults) {
  SetEveryValue();
  SaveSettingsFile();
  const QByteArray good = FileBytes();
  QByteArray foreign = good;
  // A header in other letter case is foreign and is rejected.
  foreign.replace(0, 5, "DEF01");
  struct Case {
    const char* name;
    std::optional<QByteArray> bytes;  // nothing: no file
  };
  const std::vector<Case> cases = {
      {"missing", std::nullopt}, {"empty", QByteArray()},        {"shorter than the header", "def0"},
      {"foreign", foreign},      {"short record", good.left(196)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(SettingsFilePath());
    if (c.bytes) WriteFile(*c.bytes);
    // Every value is set away from its default before each load, so the defaults visibly replace
    // it.
    SetEveryValue();
    ExpectDefaultsBox();
    LoadSettingsFile();
    EXPECT_TRUE(prompts.AllAnswered());
    EXPECT_EQ(WindowPlacement.GrafikLeft, 0);
    EXPECT_EQ(WindowPlacement.GrafikWidth, 7200);
    EXPECT_EQ(WindowPlacement.GrafikHeight, 7200);
    EXPECT_EQ(WindowPlacement.MeasurLeft, 7300);
    EXPECT_EQ(WindowPlacement.DetecTop, 4500);
    EXPECT_EQ(WindowPlacement.TrackTop, 6800);
    EXPECT_EQ(WindowPlacement.EmcLeft, 7000);
    EXPECT_EQ(LinkState.ComPort, 2);
    EXPECT_EQ(LinkState.BaudRate, 19200);
    // The default path is default.mdb in the program folder, which the fixture's Path resolves
    // into.
    EXPECT_EQ(DatabaseState.DatabasePath.TrimmedRight(), Path("default.mdb"));
    // Mode and spare byte are not part of the defaults.
    EXPECT_EQ(TraceStore.MeasMode, kMeasModeSweepAndStep);
    EXPECT_EQ(WindowPlacement.SettingsSpareByte, 0xA5);
  }
}

TEST_F(SettingsFileTest, PlacementIsTakenFromOpenWindowsInTheNormalState) {
  // The lambda returns the geometry of an open window as state, left, top, width and height, or
  // nothing when the window is not open. Only a window in state 0 gives its position; the values
  // it cannot use keep what the record held.
  WindowServices.PlacementOf = [](const QString& window) -> std::optional<WindowGeometry> {
    if (window == "grafik") return WindowGeometry{2, 10, 20, 30, 40};  // maximised
    if (window == "measur") return WindowGeometry{0, 1500.5, 2501.5, 0, 0};  // halves to even
    if (window == "detec") return WindowGeometry{0, 40000, -150, 0, 0};  // left beyond 16 bits
    if (window == "track") return WindowGeometry{1, 99, 99, 0, 0};  // minimised
    return std::nullopt;  // emc not open
  };
  SaveSettingsFile();
  EXPECT_EQ(WindowPlacement.GrafikWindowState, 2);
  EXPECT_EQ(WindowPlacement.GrafikLeft, 0);
  EXPECT_EQ(WindowPlacement.GrafikWidth, 7200);
  // 1500.5 and 2501.5 round half to even: 1500 and 2502.
  EXPECT_EQ(WindowPlacement.MeasurLeft, 1500);
  EXPECT_EQ(WindowPlacement.MeasurTop, 2502);
  // 40000 does not fit 16 bits, so the left keeps 7300, while the top −150 is taken.
  EXPECT_EQ(WindowPlacement.DetecLeft, 7300);
  EXPECT_EQ(WindowPlacement.DetecTop, -150);
  EXPECT_EQ(WindowPlacement.TrackWindowState, 1);
  EXPECT_EQ(WindowPlacement.TrackLeft, 5300);
  EXPECT_EQ(WindowPlacement.EmcLeft, 7000);
  const QByteArray bytes = FileBytes();
  ASSERT_EQ(bytes.size(), 197);
  const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
  EXPECT_EQ(qFromLittleEndian<int16_t>(data + 6), 2);
  EXPECT_EQ(qFromLittleEndian<int16_t>(data + 18), 2502);
}

TEST_F(SettingsFileTest, FailedWriteShowsABoxAndKeepsTheOldFile) {
  SaveSettingsFile();
  const QByteArray before = FileBytes();
  // A program folder that does not exist cannot take the file.
  platform::SetProgramFolder(Path("no/such/folder"));
  prompts.ExpectMessageBox("Settings not saved ( " + Path("no/such/folder/setting.def") + " )",
                           "Save default settings", MsgBoxResult::Ok);
  SaveSettingsFile();
  platform::SetProgramFolder(dir.path());
  EXPECT_EQ(FileBytes(), before);
}

TEST_F(SettingsFileTest, FullDiskShowsABoxAndKeepsTheOldFile) {
  SetEveryValue();
  SaveSettingsFile();
  const QByteArray before = FileBytes();
  ASSERT_EQ(before.size(), 197);
  LinkState.ComPort = 1;
  prompts.ExpectMessageBox("Settings not saved ( " + SettingsFilePath() + " )", "Save default settings",
                           MsgBoxResult::Ok);
  {
    // While full is in scope the save cannot write a byte. Leaving the scope lifts the limit.
    FileSizeLimit full(0);
    SaveSettingsFile();
  }
  EXPECT_TRUE(prompts.AllAnswered());
  EXPECT_EQ(FileBytes(), before);
  // No hidden temporary file is left beside the old one.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"setting.def"}));
}

// A setting.def that is not a regular file is neither read (a FIFO would block the start) nor
// replaced (the rename would turn it into a plain file).
TEST_F(SettingsFileTest, OnlyARegularFileIsReadOrReplaced) {
  const QString path = SettingsFilePath();
  const QByteArray fifo = QFile::encodeName(Path("pipe"));
  // This FIFO is the target of the "link to a FIFO" case.
  ASSERT_EQ(mkfifo(fifo.constData(), 0600), 0);
  struct Case {
    const char* name;
    std::function<bool()> make;
    mode_t type;  // of what stat() finds at the path afterwards
  };
  const std::vector<Case> cases = {
      {"FIFO", [&] { return mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }, S_IFIFO},
      {"link to a FIFO", [&] { return QFile::link(Path("pipe"), path); }, S_IFIFO},
      {"folder", [&] { return QDir().mkdir(path); }, S_IFDIR},
      {"device", [&] { return mknod(QFile::encodeName(path).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0; },
       S_IFCHR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(path);
    // Each case starts with nothing at the path, whether a file or a folder was there.
    QDir().rmdir(path);
    if (!c.make()) {
      // Only the device node may fail to be made; any other failure stops the test.
      ASSERT_STREQ(c.name, "device") << "could not make the " << c.name;
      continue;  // no device nodes in this container
    }
    SetEveryValue();
    ExpectDefaultsBox();
    LoadSettingsFile();
    EXPECT_EQ(LinkState.ComPort, 2);
    prompts.ExpectMessageBox("Settings not saved ( " + path + " )", "Save default settings", MsgBoxResult::Ok);
    SaveSettingsFile();
    EXPECT_TRUE(prompts.AllAnswered());
    struct stat info {};
    // stat follows links, so the link case still sees a FIFO; a file put in place by rename would
    // show as a regular file.
    ASSERT_EQ(stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & S_IFMT, c.type);
  }
  QFile::remove(path);
  QDir().rmdir(path);
  // A link to a regular file is read and written through.
  SetEveryValue();
  SaveSettingsFile();
  // The good record moves to real.def and the path becomes a link to it. Load and save must then
  // go through the link and leave it a link.
  ASSERT_TRUE(QFile::rename(path, Path("real.def")));
  ASSERT_TRUE(QFile::link(Path("real.def"), path));
  ResetRecords();
  LoadSettingsFile();
  EXPECT_EQ(LinkState.ComPort, 4);
  LinkState.ComPort = 3;
  SaveSettingsFile();
  EXPECT_TRUE(QFileInfo(path).isSymLink());
  ResetRecords();
  LoadSettingsFile();
  EXPECT_EQ(LinkState.ComPort, 3);
}

TEST_F(SettingsFileTest, DatabasePathIsNeverCutInsideACharacter) {
  struct Case {
    QString path;
    QString kept;
  };
  // p148 is 148 bytes, so 2 bytes remain. The cut drops any character that would pass 150 bytes.
  const QString p148 = "/" + QString(147, u'p');
  const std::vector<Case> cases = {
      {p148 + "ü", p148 + "ü"},                    // 150 bytes: whole
      {p148 + "xü", p148 + "x"},                   // the 2-byte character would end at 151
      {p148 + "€", p148},                          // a 3-byte character at 149..151
      {QString(50, QChar(0x20AC)), QString(50, QChar(0x20AC))},  // 150 bytes of 3-byte characters
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    DatabaseState.DatabasePath = c.path;
    SaveSettingsFile();
    // The record stays 197 bytes whatever is cut from the path.
    EXPECT_EQ(FileBytes().size(), 197);
    ResetRecords();
    LoadSettingsFile();
    EXPECT_EQ(DatabaseState.DatabasePath.TrimmedRight(), c.kept);
  }
}

TEST_F(SettingsFileTest, DefaultDatabasePathThatDoesNotFitIsReported) {
  // The default path, a 150-character folder plus "/default.mdb", is far over 150 bytes. The
  // defaults box is followed by a second box naming that path.
  const QString folder = Path(QString(150, u'd'));
  platform::SetProgramFolder(folder);
  const QString path = folder + "/default.mdb";
  ExpectDefaultsBox();
  prompts.ExpectMessageBox("Database path too long (more than 150 bytes)\r\r" + path, "Load default settings",
                           MsgBoxResult::Ok);
  LoadSettingsFile();
  platform::SetProgramFolder(dir.path());
  EXPECT_TRUE(prompts.AllAnswered());
}
