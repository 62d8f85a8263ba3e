#include "link/analyzer_commands.h"

#include <algorithm>
#include <optional>

#include "core/conversions.h"
#include "core/numbers.h"
#include "core/records/analyzer_settings.h"
#include "core/records/correction_cache.h"
#include "core/records/link_state.h"
#include "core/records/single_measurement.h"
#include "core/window_services.h"
#include "link/analyzer_capabilities.h"
#include "link/link_exchange.h"
#include "link/serial_transport.h"

namespace {

bool IsOnline() { return LinkState.Online == 1; }

void Set(const QString& command) {
  LinkState.CommandLine = command;
  SendCommand();
}

void Echo(const QString& command) {
  LinkState.CommandLine = command;
  SendEchoed();
}

// The reply value from the third character on, when the query was made and answered.
std::optional<double> Query(const QString& command) {
  LinkState.CommandLine = command;
  QueryUnit();
  if (LinkState.Online != 1 || LinkState.LinkError == 1) return std::nullopt;
  return Val(QStringView(LinkState.ReplyLine).mid(std::min<qsizetype>(2, LinkState.ReplyLine.size())));
}

// Stores a reply value into a field when it fits there; a value out of range leaves it.
void Store(float& field, std::optional<double> value) {
  if (!value) return;
  if (auto v = CSngChecked(*value)) field = *v;
}
void Store(int16_t& field, std::optional<double> value) {
  if (!value) return;
  if (auto v = CIntChecked(*value)) field = *v;
}
void Store(uint8_t& field, std::optional<double> value) {
  if (!value) return;
  if (auto v = CByteChecked(*value)) field = *v;
}

// "+" before a level of 0 or more, in the locale's "00.0".
QString SignedLevel(float level) {
  return (level >= 0 ? QStringLiteral("+") : QString()) + FormatNumber(level, "00.0");
}

AnalyzerSettingsRecord& S() { return AnalyzerSettings; }

}  // namespace

#define LINK_EXCHANGE()        \
  LinkExchange exchange;       \
  if (!exchange) return

void SetCenterFreq() {
  LINK_EXCHANGE();
  S().CenterFreq = std::clamp(S().CenterFreq, 0.0f, 1050.0f);
  if (!IsOnline()) return;
  Set(QStringLiteral("#cf") + FormatNumber(S().CenterFreq, "0000.000"));
}

void ReadCenterFreq() {
  LINK_EXCHANGE();
  if (!IsOnline()) return;
  Store(S().CenterFreq, Query(QStringLiteral("#cf")));
}

void SetSpan() {
  LINK_EXCHANGE();
  if (!IsOnline()) return;
  Set(QStringLiteral("#sp") + QString::number(S().Span));
}

void SetZeroSpan() {
  LINK_EXCHANGE();
  if (!IsOnline()) return;
  Set(QStringLiteral("#sp0"));
}

void ReadSpan() {
  LINK_EXCHANGE();
  Store(S().Span, Query(QStringLiteral("#sp")));
}

void SetRefLevel() {
  LINK_EXCHANGE();
  if (!IsOnline()) return;
  Set(QStringLiteral("#rl") + SignedLevel(S().RefLevel));
  ReadRefLevel();
}

void ReadRefLevel() {
  LINK_EXCHANGE();
  CorrectionCache.TraceSlot = 0;
  SetViewMode();
  const std::optional<double> value = Query(QStringLiteral("#rl"));
  if (!value) return;
  Store(S().RefLevel, value);
  SetDetectorMode();
}

void ReadRefLevelDirect() {
  LINK_EXCHANGE();
  Store(S().RefLevel, Query(QStringLiteral("#rl")));
}

void SetAttenuator() {
  LINK_EXCHANGE();
  if (!IsOnline()) return;
  Set(QStringLiteral("#at") + CommandNumber(S().Attenuator));
}

void ReadAttenuator() {
  LINK_EXCHANGE();
  Store(S().Attenuator, Query(QStringLiteral("#at")));
}

void SetRbw() {
  LINK_EXCHANGE();
  if (!IsOnline()) return;
  Set(QStringLiteral("#bw") + QString::number(S().RbwKHz));
}

void SetRbw400() {
  LINK_EXCHANGE();
  if (!IsOnline()) return;
  Set(QStringLiteral("#bw400"));
}

void SetRbw9() {
  LINK_EXCHANGE();
  if (!IsOnline()) return;
  Set(QStringLiteral("#bw9"));
}

void ReadRbw() {
  LINK_EXCHANGE();
  Store(S().RbwKHz, Query(QStringLiteral("#bw")));
}

void SetVideoFilter() {
  LINK_EXCHANGE();
  if (!IsOnline()) return;
  Set(QStringLiteral("#vf") + QString::number(S().VideoFilter));
}

void ReadVideoFilter() {
  LINK_EXCHANGE();
  Store(S().VideoFilter, Query(QStringLiteral("#vf")));
}

void SetDetectorMode() {
  LINK_EXCHANGE();
  if (!IsOnline()) return;
  Set(QStringLiteral("#vm") + QString::number(S().ReadMode));
}

void ReadDetectorMode() {
  LINK_EXCHANGE();
  Store(S().ReadMode, Query(QStringLiteral("#vm")));
}

void SetViewMode() {
  LINK_EXCHANGE();
  if (!IsOnline()) return;
  Set(QStringLiteral("#vm") + QString::number(CorrectionCache.TraceSlot));
}

void SetMemoryView() {
  LINK_EXCHANGE();
  if (!IsOnline() || S().MemoryView > 2) return;
  Set(QStringLiteral("#vm") + QString::number(S().MemoryView));
}

void SetTrackGenLevel() {
  LINK_EXCHANGE();
  if (!IsOnline() || !HasTrackingGenerator()) return;
  Set(QStringLiteral("#tl") + SignedLevel(S().TrackGenLevel));
  ReadTrackGenLevel();
}

void ReadTrackGenLevel() {
  LINK_EXCHANGE();
  if (!IsOnline() || !HasTrackingGenerator()) return;
  Store(S().TrackGenLevel, Query(QStringLiteral("#tl")));
}

void SetTrackGen() {
  LINK_EXCHANGE();
  if (!IsOnline() || !HasTrackingGenerator()) return;
  SetTrackGenLevel();
  Set(QStringLiteral("#tg") + QString::number(S().TrackGenOn));
  if (S().TrackGenOn == 1) SetTrackGenLevel();
}

void ReadTrackGen() {
  LINK_EXCHANGE();
  if (!IsOnline() || !HasTrackingGenerator()) return;
  Store(S().TrackGenOn, Query(QStringLiteral("#tg")));
}

void SetCalcOn() {
  LINK_EXCHANGE();
  if (!IsOnline()) return;
  Set(QStringLiteral("#dm1"));
  SetDetectorMode();
}

void SetCalcOff() {
  LINK_EXCHANGE();
  if (!IsOnline()) return;
  Set(QStringLiteral("#dm0"));
}

void ReadCalc() {
  LINK_EXCHANGE();
  Store(S().CalcOn, Query(QStringLiteral("#dm")));
}

void SetDbPerDiv() {
  LINK_EXCHANGE();
  if (!IsOnline()) return;
  Set(QStringLiteral("#db") + QString::number(S().DbPerDiv));
}

void ReadDbPerDiv() {
  LINK_EXCHANGE();
  Store(S().DbPerDiv, Query(QStringLiteral("#db")));
}

void SaveAToB() {
  LINK_EXCHANGE();
  if (!IsOnline()) return;
  Set(QStringLiteral("#sa"));
}

void SaveUnitMemory() {
  LINK_EXCHANGE();
  if (!IsOnline()) return;
  Set(QStringLiteral("#sv") + QString::number(S().SettingsMemoryNo));
}

void RecallUnitMemory() {
  LINK_EXCHANGE();
  if (!IsOnline()) return;
  Set(QStringLiteral("#rc") + QString::number(S().SettingsMemoryNo));
}

void SendEs0() {
  LINK_EXCHANGE();
  if (!IsOnline()) return;
  Set(QStringLiteral("#es0"));
}

void SendEs1() {
  LINK_EXCHANGE();
  if (!IsOnline()) return;
  Set(QStringLiteral("#es1"));
}

void SendSs1() {
  LINK_EXCHANGE();
  if (!IsOnline()) return;
  Echo(QStringLiteral("#ss1"));
}

void SendSs2() {
  LINK_EXCHANGE();
  if (!IsOnline()) return;
  Echo(QStringLiteral("#ss2"));
}

void ArmTrigger() {
  LINK_EXCHANGE();
  if (!IsOnline()) return;
  Set(QStringLiteral("#tr") + FormatNumber(SingleMeasurement.TriggerLevel, "00.0"));
}

void DisarmTrigger() {
  LINK_EXCHANGE();
  if (IsOnline()) Set(QStringLiteral("#tr0"));
  SingleMeasurement.TriggerWait = 0;
}

void ReadUncal() {
  LINK_EXCHANGE();
  if (!HasUncalQuery()) return;
  const std::optional<double> value = Query(QStringLiteral("#uc"));
  if (!value) return;
  LinkState.Uncal = *value == 1.0 ? 1 : 0;
  CallService(WindowServices.ShowUncal, LinkState.Uncal == 1);
}
