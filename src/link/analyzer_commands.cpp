/*
 * Each command function first takes a LinkExchange guard and returns when the guard is refused.
 * Most then return unless the link is online. Each sends a short "#xx" command built from
 * AnalyzerSettings, or queries one and stores the reply. Setters write LinkState.CommandLine and
 * call SendCommand or SendEchoed. Readers go through Query, which gives nothing when offline or
 * after a link error, and Store, which keeps the old field when the value is missing or does not
 * fit. Some functions call others: SetRefLevel reads the level back, ReadRefLevel switches the
 * "#vm" mode around its query, and SetTrackGen sends the level before and after switching the
 * generator.
 */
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

// Online must be exactly 1; any other value counts as offline.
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
  // Checked after QueryUnit, so going offline or a link error during the query also yields
  // nothing.
  if (LinkState.Online != 1 || LinkState.LinkError == 1) return std::nullopt;
  // Example: a reply "xx-20.5" yields Val("-20.5"). The first two characters are skipped, and a
  // reply shorter than two characters is read from its end.
  return Val(QStringView(LinkState.ReplyLine).mid(std::min<qsizetype>(2, LinkState.ReplyLine.size())));
}

// Stores a reply value into a field when it fits there; a value out of range leaves it.
void Store(float& field, std::optional<double> value) {
  if (!value) return;
  if (auto v = CSngChecked(*value)) field = *v;
}
void Store(int16_t& field, std::optional<double> value) {
  if (!value) return;
  // The value must fit int16_t (-32768 to 32767) to be stored.
  if (auto v = CIntChecked(*value)) field = *v;
}
void Store(uint8_t& field, std::optional<double> value) {
  if (!value) return;
  // The value must fit 0 to 255, so a negative reply leaves the field unchanged.
  if (auto v = CByteChecked(*value)) field = *v;
}

// "+" before a level of 0 or more, in the locale's "00.0".
QString SignedLevel(float level) {
  // A level of exactly 0 also gets "+"; negative levels take their minus sign from FormatNumber.
  return (level >= 0 ? QStringLiteral("+") : QString()) + FormatNumber(level, "00.0");
}

}  // namespace

void SetCenterFreq() {
  LinkExchange exchange;
  if (!exchange) return;
  // The clamp to 0 to 1050 is stored even when offline, so the setting stays in range while the
  // link is down.
  AnalyzerSettings.CenterFreq = std::clamp(AnalyzerSettings.CenterFreq, 0.0f, 1050.0f);
  if (!IsOnline()) return;
  Set(QStringLiteral("#cf") + FormatNumber(AnalyzerSettings.CenterFreq, "0000.000"));
}

void ReadCenterFreq() {
  LinkExchange exchange;
  if (!exchange) return;
  if (!IsOnline()) return;
  Store(AnalyzerSettings.CenterFreq, Query(QStringLiteral("#cf")));
}

void SetSpan() {
  LinkExchange exchange;
  if (!exchange) return;
  if (!IsOnline()) return;
  Set(QStringLiteral("#sp") + QString::number(AnalyzerSettings.Span));
}

void SetZeroSpan() {
  LinkExchange exchange;
  if (!exchange) return;
  if (!IsOnline()) return;
  Set(QStringLiteral("#sp0"));
}

void ReadSpan() {
  LinkExchange exchange;
  if (!exchange) return;
  // There is no online check here, but Query gives nothing when offline, so the field is left
  // unchanged.
  Store(AnalyzerSettings.Span, Query(QStringLiteral("#sp")));
}

void SetRefLevel() {
  LinkExchange exchange;
  if (!exchange) return;
  if (!IsOnline()) return;
  Set(QStringLiteral("#rl") + SignedLevel(AnalyzerSettings.RefLevel));
  // Reading the level back leaves the field holding what the unit reports.
  ReadRefLevel();
}

void ReadRefLevel() {
  LinkExchange exchange;
  if (!exchange) return;
  // TraceSlot 0 makes SetViewMode send "#vm0" before the query. SetDetectorMode then sends "#vm"
  // with ReadMode, but only after a reply; with no reply the view mode stays at slot 0.
  CorrectionCache.TraceSlot = 0;
  SetViewMode();
  const std::optional<double> value = Query(QStringLiteral("#rl"));
  if (!value) return;
  Store(AnalyzerSettings.RefLevel, value);
  SetDetectorMode();
}

void ReadRefLevelDirect() {
  LinkExchange exchange;
  if (!exchange) return;
  // Reads the level without touching the view mode.
  Store(AnalyzerSettings.RefLevel, Query(QStringLiteral("#rl")));
}

void SetAttenuator() {
  LinkExchange exchange;
  if (!exchange) return;
  if (!IsOnline()) return;
  Set(QStringLiteral("#at") + CommandNumber(AnalyzerSettings.Attenuator));
}

void ReadAttenuator() {
  LinkExchange exchange;
  if (!exchange) return;
  Store(AnalyzerSettings.Attenuator, Query(QStringLiteral("#at")));
}

void SetRbw() {
  LinkExchange exchange;
  if (!exchange) return;
  if (!IsOnline()) return;
  Set(QStringLiteral("#bw") + QString::number(AnalyzerSettings.RbwKHz));
}

void SetRbw400() {
  LinkExchange exchange;
  if (!exchange) return;
  if (!IsOnline()) return;
  // Sends a fixed bandwidth; RbwKHz is not changed.
  Set(QStringLiteral("#bw400"));
}

void SetRbw9() {
  LinkExchange exchange;
  if (!exchange) return;
  if (!IsOnline()) return;
  Set(QStringLiteral("#bw9"));
}

void ReadRbw() {
  LinkExchange exchange;
  if (!exchange) return;
  Store(AnalyzerSettings.RbwKHz, Query(QStringLiteral("#bw")));
}

void SetVideoFilter() {
  LinkExchange exchange;
  if (!exchange) return;
  if (!IsOnline()) return;
  Set(QStringLiteral("#vf") + QString::number(AnalyzerSettings.VideoFilter));
}

void ReadVideoFilter() {
  LinkExchange exchange;
  if (!exchange) return;
  Store(AnalyzerSettings.VideoFilter, Query(QStringLiteral("#vf")));
}

void SetDetectorMode() {
  LinkExchange exchange;
  if (!exchange) return;
  if (!IsOnline()) return;
  // SetDetectorMode, SetViewMode and SetMemoryView all send "#vm", with ReadMode, TraceSlot and
  // MemoryView respectively.
  Set(QStringLiteral("#vm") + QString::number(AnalyzerSettings.ReadMode));
}

void ReadDetectorMode() {
  LinkExchange exchange;
  if (!exchange) return;
  Store(AnalyzerSettings.ReadMode, Query(QStringLiteral("#vm")));
}

void SetViewMode() {
  LinkExchange exchange;
  if (!exchange) return;
  if (!IsOnline()) return;
  Set(QStringLiteral("#vm") + QString::number(CorrectionCache.TraceSlot));
}

void SetMemoryView() {
  LinkExchange exchange;
  if (!exchange) return;
  // A MemoryView above 2 sends nothing.
  if (!IsOnline() || AnalyzerSettings.MemoryView > 2) return;
  Set(QStringLiteral("#vm") + QString::number(AnalyzerSettings.MemoryView));
}

void SetTrackGenLevel() {
  LinkExchange exchange;
  if (!exchange) return;
  if (!IsOnline() || !HasTrackingGenerator()) return;
  Set(QStringLiteral("#tl") + SignedLevel(AnalyzerSettings.TrackGenLevel));
  ReadTrackGenLevel();
}

void ReadTrackGenLevel() {
  LinkExchange exchange;
  if (!exchange) return;
  if (!IsOnline() || !HasTrackingGenerator()) return;
  Store(AnalyzerSettings.TrackGenLevel, Query(QStringLiteral("#tl")));
}

void SetTrackGen() {
  LinkExchange exchange;
  if (!exchange) return;
  if (!IsOnline() || !HasTrackingGenerator()) return;
  // The level is sent before the switch, and sent again after switching on.
  SetTrackGenLevel();
  Set(QStringLiteral("#tg") + QString::number(AnalyzerSettings.TrackGenOn));
  if (AnalyzerSettings.TrackGenOn == 1) SetTrackGenLevel();
}

void ReadTrackGen() {
  LinkExchange exchange;
  if (!exchange) return;
  if (!IsOnline() || !HasTrackingGenerator()) return;
  Store(AnalyzerSettings.TrackGenOn, Query(QStringLiteral("#tg")));
}

void SetCalcOn() {
  LinkExchange exchange;
  if (!exchange) return;
  if (!IsOnline()) return;
  Set(QStringLiteral("#dm1"));
  // Switching the calculation on is followed by resending the detector mode; switching it off is
  // not.
  SetDetectorMode();
}

void SetCalcOff() {
  LinkExchange exchange;
  if (!exchange) return;
  if (!IsOnline()) return;
  Set(QStringLiteral("#dm0"));
}

void ReadCalc() {
  LinkExchange exchange;
  if (!exchange) return;
  Store(AnalyzerSettings.CalcOn, Query(QStringLiteral("#dm")));
}

void SetDbPerDiv() {
  LinkExchange exchange;
  if (!exchange) return;
  if (!IsOnline()) return;
  Set(QStringLiteral("#db") + QString::number(AnalyzerSettings.DbPerDiv));
}

void ReadDbPerDiv() {
  LinkExchange exchange;
  if (!exchange) return;
  Store(AnalyzerSettings.DbPerDiv, Query(QStringLiteral("#db")));
}

void SaveAToB() {
  LinkExchange exchange;
  if (!exchange) return;
  if (!IsOnline()) return;
  Set(QStringLiteral("#sa"));
}

void SaveUnitMemory() {
  LinkExchange exchange;
  if (!exchange) return;
  if (!IsOnline()) return;
  Set(QStringLiteral("#sv") + QString::number(AnalyzerSettings.SettingsMemoryNo));
}

void RecallUnitMemory() {
  LinkExchange exchange;
  if (!exchange) return;
  if (!IsOnline()) return;
  Set(QStringLiteral("#rc") + QString::number(AnalyzerSettings.SettingsMemoryNo));
}

void SendEs0() {
  LinkExchange exchange;
  if (!exchange) return;
  if (!IsOnline()) return;
  Set(QStringLiteral("#es0"));
}

void SendEs1() {
  LinkExchange exchange;
  if (!exchange) return;
  if (!IsOnline()) return;
  Set(QStringLiteral("#es1"));
}

void SendSs1() {
  LinkExchange exchange;
  if (!exchange) return;
  if (!IsOnline()) return;
  // The "#ss" commands go through Echo, which calls SendEchoed, unlike the other setters.
  Echo(QStringLiteral("#ss1"));
}

void SendSs2() {
  LinkExchange exchange;
  if (!exchange) return;
  if (!IsOnline()) return;
  Echo(QStringLiteral("#ss2"));
}

void ArmTrigger() {
  LinkExchange exchange;
  if (!exchange) return;
  if (!IsOnline()) return;
  // The trigger level is formatted without the "+" that SignedLevel adds.
  Set(QStringLiteral("#tr") + FormatNumber(SingleMeasurement.TriggerLevel, "00.0"));
}

void DisarmTrigger() {
  LinkExchange exchange;
  if (!exchange) return;
  if (IsOnline()) Set(QStringLiteral("#tr0"));
  // TriggerWait is cleared even when offline, once the guard is held.
  SingleMeasurement.TriggerWait = 0;
}

void ReadUncal() {
  LinkExchange exchange;
  if (!exchange) return;
  // Firmware not above 1.38 sends no query and leaves Uncal unchanged.
  if (!HasUncalQuery()) return;
  const std::optional<double> value = Query(QStringLiteral("#uc"));
  if (!value) return;
  // Exactly 1 marks the unit uncalibrated; any other number clears the mark. ShowUncal then
  // receives the new state.
  LinkState.Uncal = *value == 1.0 ? 1 : 0;
  CallService(WindowServices.ShowUncal, LinkState.Uncal == 1);
}
