#include "storage/settings_file.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QtEndian>
#include <sys/stat.h>

#include <array>

#include "core/conversions.h"
#include "core/records/records.h"
#include "core/window_services.h"
#include "platform/program_folder.h"
#include "platform/ui/prompts.h"
#include "storage/main_database.h"

namespace {

const QByteArray kHeader = QByteArrayLiteral("def01");
constexpr int kPathOffset = 47;

// The 17 window values in file order, from offset 6.
std::array<int16_t*, 17> WindowFields() {
  WindowPlacementRecord& w = WindowPlacement;
  return {&w.GrafikWindowState, &w.GrafikLeft,   &w.GrafikTop,        &w.GrafikWidth, &w.GrafikHeight,
          &w.MeasurLeft,        &w.MeasurTop,    &w.MeasurWindowState, &w.DetecLeft,   &w.DetecTop,
          &w.DetecWindowState,  &w.TrackLeft,    &w.TrackTop,          &w.TrackWindowState,
          &w.EmcLeft,           &w.EmcTop,       &w.EmcWindowState};
}

void SetDefaults() {
  const uint8_t spare = WindowPlacement.SettingsSpareByte;
  WindowPlacement = WindowPlacementRecord{};
  WindowPlacement.SettingsSpareByte = spare;
  LinkState.BaudRate = 19200;
  LinkState.ComPort = 2;
  const QString path = QDir(platform::ProgramFolder()).filePath(QStringLiteral("default.mdb"));
  DatabaseState.DatabasePath = path;
  // setting.def keeps 150 bytes of the path: a longer one could not be found at the next start.
  if (path.toUtf8().size() > kDatabasePathBytes)
    platform::MsgBox(QStringLiteral("Database path too long (more than %1 bytes)").arg(kDatabasePathBytes) +
                         QStringLiteral("\r\r") + path,
                     platform::MsgBoxButtons::Ok, QStringLiteral("Load default settings"));
}

// The longest start of the text whose UTF-8 form fits in `bytes`, never cut inside a character.
QByteArray Utf8Prefix(const QString& text, int bytes) {
  QByteArray utf8 = text.toUtf8();
  if (utf8.size() <= bytes) return utf8;
  qsizetype end = bytes;
  while (end > 0 && (uchar(utf8[end]) & 0xC0) == 0x80) --end;  // back to the first byte of a character
  return utf8.left(end);
}

// What stat() says of the path (symbolic links followed); nothing when there is nothing there.
std::optional<bool> IsRegularFile(const QString& path) {
  struct stat info {};
  if (::stat(QFile::encodeName(path).constData(), &info) != 0) return std::nullopt;
  return S_ISREG(info.st_mode);
}

void ParseRecord(const QByteArray& bytes) {
  const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
  WindowPlacement.SettingsSpareByte = data[5];
  int offset = 6;
  for (int16_t* field : WindowFields()) {
    *field = qFromLittleEndian<int16_t>(data + offset);
    offset += 2;
  }
  TraceStore.MeasMode = data[40];
  LinkState.ComPort = qFromLittleEndian<int16_t>(data + 41);
  LinkState.BaudRate = qFromLittleEndian<int32_t>(data + 43);
  DatabaseState.DatabasePath = QString::fromUtf8(bytes.mid(kPathOffset, kDatabasePathBytes));
}

QByteArray BuildRecord() {
  QByteArray bytes(kSettingsFileSize, '\0');
  auto* data = reinterpret_cast<uchar*>(bytes.data());
  std::copy(kHeader.begin(), kHeader.end(), bytes.begin());
  data[5] = WindowPlacement.SettingsSpareByte;
  int offset = 6;
  for (int16_t* field : WindowFields()) {
    qToLittleEndian<int16_t>(*field, data + offset);
    offset += 2;
  }
  data[40] = TraceStore.MeasMode;
  qToLittleEndian<int16_t>(LinkState.ComPort, data + 41);
  qToLittleEndian<int32_t>(LinkState.BaudRate, data + 43);
  // The path's bytes, blank-padded and cut where the field ends.
  QByteArray path = Utf8Prefix(DatabaseState.DatabasePath.TrimmedRight(), kDatabasePathBytes);
  path.append(kDatabasePathBytes - path.size(), ' ');
  bytes.replace(kPathOffset, kDatabasePathBytes, path);
  return bytes;
}

// Takes a window's state always, and its position (and size) only in the normal state; a value
// outside the 16-bit range leaves its field.
void TakePlacement(const QString& window, int16_t& state, int16_t& left, int16_t& top, int16_t* width = nullptr,
                   int16_t* height = nullptr) {
  const std::optional<WindowGeometry> geometry = CallService(WindowServices.PlacementOf, window);
  if (!geometry) return;
  if (const auto value = CIntChecked(geometry->state)) state = *value;
  if (geometry->state != 0) return;
  if (const auto value = CIntChecked(geometry->left)) left = *value;
  if (const auto value = CIntChecked(geometry->top)) top = *value;
  if (width)
    if (const auto value = CIntChecked(geometry->width)) *width = *value;
  if (height)
    if (const auto value = CIntChecked(geometry->height)) *height = *value;
}

void ReportWriteFailure(const QString& path) {
  platform::MsgBox(QStringLiteral("Settings not saved ( ") + path + QStringLiteral(" )"), platform::MsgBoxButtons::Ok,
                   QStringLiteral("Save default settings"));
}

}  // namespace

QString SettingsFilePath() { return QDir(platform::ProgramFolder()).filePath(QStringLiteral("setting.def")); }

void LoadSettingsFile() {
  // Only a regular file is read: a FIFO would block the start, a device would give anything.
  QFile file(SettingsFilePath());
  QByteArray bytes;
  if (IsRegularFile(file.fileName()).value_or(false) && file.open(QIODevice::ReadOnly))
    bytes = file.read(kSettingsFileSize);
  if (bytes.size() >= kHeader.size() && bytes.left(kHeader.size()) == kHeader && bytes.size() == kSettingsFileSize) {
    ParseRecord(bytes);
    return;
  }
  platform::MsgBox(QStringLiteral("Generate new default settings"), platform::MsgBoxButtons::Ok,
                   QStringLiteral("Load default settings"));
  SetDefaults();
}

void SaveSettingsFile() {
  WindowPlacementRecord& w = WindowPlacement;
  TakePlacement(QStringLiteral("grafik"), w.GrafikWindowState, w.GrafikLeft, w.GrafikTop, &w.GrafikWidth,
                &w.GrafikHeight);
  TakePlacement(QStringLiteral("measur"), w.MeasurWindowState, w.MeasurLeft, w.MeasurTop);
  TakePlacement(QStringLiteral("detec"), w.DetecWindowState, w.DetecLeft, w.DetecTop);
  TakePlacement(QStringLiteral("track"), w.TrackWindowState, w.TrackLeft, w.TrackTop);
  TakePlacement(QStringLiteral("emc"), w.EmcWindowState, w.EmcLeft, w.EmcTop);

  const QString path = SettingsFilePath();
  // Only a regular file is replaced: the rename would turn a device, a FIFO or a folder's link
  // into a plain file.
  QSaveFile file(path);
  if (!IsRegularFile(path).value_or(true) || !file.open(QIODevice::WriteOnly)) {
    ReportWriteFailure(path);
    return;
  }
  // The write is buffered: only the flush shows whether the record reached the disk.
  const QByteArray record = BuildRecord();
  if (file.write(record) != record.size() || !file.flush() || !file.commit()) {
    file.cancelWriting();
    ReportWriteFailure(path);
  }
}
