#include "link/trace_transfer.h"

#include <QString>

#include "core/conversions.h"
#include "core/numbers.h"
#include "core/records/analyzer_settings.h"
#include "core/records/display_state.h"
#include "core/records/link_state.h"
#include "core/records/trace_store.h"
#include "link/analyzer_capabilities.h"
#include "link/analyzer_commands.h"
#include "link/link_exchange.h"
#include "link/serial_transport.h"
#include "link/trace_conversion.h"
#include "link/transmission_monitor.h"

namespace {

constexpr int kBlockBytes = 2044;  // level bytes and text, as stored in RawTrace
constexpr int kTrailerBytes = 4;   // the unit's sum in three bytes and the byte after it
constexpr int kMaxBlocks = 3;
constexpr int kCharacterSends = 3;

enum class Receipt { Accepted, Rejected, Failed };

// Sends "#bm1" and its carriage return, each character against its echo, at most three sends
// per character. The block follows the echo of the carriage return; no "RD" comes. On failure
// LinkErrorText has been reported.
bool RequestBlock() {
  LinkPort().DiscardUnsent();
  LinkState.CommandLine = QStringLiteral("#bm1\r");
  MonitorClearAll();
  if (!SendEachCharEchoed(kCharacterSends)) {
    ReportSerialError();
    return false;
  }
  return true;
}

// Takes 2044 bytes into RawTrace and the unit's sum after them, and compares that sum with the
// sum of the level bytes. `text` (when given) collects the text characters; `takeSpare` also
// takes the byte after the sum. A rejected block leaves the checksum message in LinkErrorText.
Receipt ReceiveBlock(QString* text, bool takeSpare) {
  TraceStoreRecord& t = TraceStore;
  const int points = t.TracePoints;
  int32_t sum = 0;
  for (int i = 1; i <= kBlockBytes; ++i) {
    if (!WaitSerialBytes(1, kBlockBytes - i + 1 + kTrailerBytes)) {
      ReportSerialError();
      return Receipt::Failed;
    }
    const uint8_t byte = ReadSerialByte();
    t.RawTrace[i] = byte;
    if (i <= points) {
      sum += byte;
    } else if (text) {
      *text += QChar(static_cast<char16_t>(byte));
    }
  }
  if (!WaitSerialBytes(kTrailerBytes)) {
    ReportSerialError();
    return Receipt::Failed;
  }
  int32_t unitSum = 0;
  for (int k = 0; k < 3; ++k) unitSum = unitSum * 256 + ReadSerialByte();
  if (takeSpare) ReadSerialByte();
  if (unitSum == sum) return Receipt::Accepted;
  LinkState.LinkErrorText = QStringLiteral(" Sample read checksum error       RK: %1    WIN: %2").arg(unitSum).arg(sum);
  return Receipt::Rejected;
}

// Reads the unit's ready line; anything but "RD" is reported as "Wait for RD".
bool TakeReady() {
  ReadReply();
  if (LinkState.ReplyLine == QStringLiteral("RD")) return true;
  LinkState.LinkErrorText = QStringLiteral("Wait for RD");
  ReportSerialError();
  return false;
}

}  // namespace

void ReadTrace() {
  LinkExchange exchange;
  if (!exchange) return;
  if (LinkState.Online == 0) return;
  ReadRefLevelDirect();
  ReadAttenuator();
  // A failed query has been reported and the link is offline: nothing more is sent.
  if (LinkState.Online == 0) return;
  LinkDoEvents();
  for (int block = 1; block <= kMaxBlocks; ++block) {
    const float start = AnalyzerSettings.CenterFreq - static_cast<float>(AnalyzerSettings.Span) / 2.0f;
    const float stop = start + static_cast<float>(AnalyzerSettings.Span);
    LinkState.LinkErrorText = QStringLiteral(" Sample read error (#bm1)");
    if (!RequestBlock()) return;
    const Receipt receipt = ReceiveBlock(nullptr, false);
    if (receipt == Receipt::Failed) return;
    if (receipt == Receipt::Accepted) {
      // The range goes with the data: a failed read leaves the traces shown against their own.
      DisplayState.StartFreq = start;
      DisplayState.StopFreq = stop;
      ConvertRawTrace();
      return;
    }
  }
  ReportSerialError();
}

void ReadTraceAfterReady() {
  LinkExchange exchange;
  if (!exchange) return;
  ReadReply();
  if (LinkState.ReplyLine != QStringLiteral("RD")) {
    ReportSerialError();
    return;
  }
  for (int block = 1; block <= kMaxBlocks; ++block) {
    LinkState.LinkError = 0;
    if (!RequestBlock()) return;
    LinkDoEvents();
    const Receipt receipt = ReceiveBlock(nullptr, false);
    if (receipt == Receipt::Failed) return;
    if (receipt == Receipt::Accepted) return;
  }
  ReportSerialError();
}

void ReceiveTraceBlock() {
  LinkExchange exchange;
  if (!exchange) return;
  QString text;
  // The block may already be arriving: only what is not yet sent is discarded, never what came in.
  for (int block = 1;; ++block) {
    LinkState.LinkError = 0;
    LinkPort().DiscardUnsent();
    text.clear();
    LinkDoEvents();
    const Receipt receipt = ReceiveBlock(&text, true);
    if (receipt == Receipt::Failed) return;
    if (receipt == Receipt::Accepted) break;
    if (block >= kMaxBlocks) {
      ReportSerialError();
      return;
    }
    // A rejected block is followed by the unit's "RD" from 19200 baud up; then the unit sends
    // the block again by itself.
    if (LinkState.BaudRate >= 19200 && !TakeReady()) return;
  }
  if ((SendsReadyAfterUnaskedBlock() || LinkState.BaudRate > 19200) && !TakeReady()) return;
  // The number at the start of characters 18 to 25: leading blanks skipped, and any blank after
  // them ends it (Val would read on past inner blanks).
  QStringView frequency = QStringView(text).mid(17, 8);
  while (!frequency.isEmpty() && frequency.front() == u' ') frequency = frequency.mid(1);
  if (const qsizetype blank = frequency.indexOf(u' '); blank >= 0) frequency = frequency.left(blank);
  if (auto center = CSngChecked(Val(frequency))) AnalyzerSettings.CenterFreq = *center;
}
