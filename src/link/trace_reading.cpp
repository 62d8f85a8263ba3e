#include "link/trace_reading.h"

#include <QString>
#include <array>
#include <memory>

#include "core/busy.h"
#include "core/records/analyzer_settings.h"
#include "core/records/correction_cache.h"
#include "core/records/correction_setup.h"
#include "core/records/database_state.h"
#include "core/records/display_state.h"
#include "core/records/link_state.h"
#include "core/records/trace_store.h"
#include "core/window_services.h"
#include "link/analyzer_capabilities.h"
#include "link/analyzer_commands.h"
#include "link/link_exchange.h"
#include "link/serial_transport.h"
#include "link/setting_sequences.h"
#include "link/trace_transfer.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"

namespace {

constexpr int32_t kSweepPoints = 2001;

bool CanRead() { return ComPortIsOpen() && LinkState.Online != 0; }

std::shared_ptr<platform::Recordset> OpenPointTable(int32_t device) {
  auto rs = std::make_shared<platform::Recordset>();
  const std::shared_ptr<platform::Database>& db = DatabaseState.MainDb;
  if (!db || !db->IsOpen()) return rs;
  if (!rs->OpenSnapshot(*db, QStringLiteral("select * from losdef where losnr = ? order by frequency, rowid"),
                        {QVariant::fromValue(device)})) {
    rs->Close();
  }
  return rs;
}

// What a device's point table was read from. The rows are read again only when the device,
// the database or its content changed since: a read cycle would otherwise run the same five
// queries every time.
struct PointTableSource {
  int32_t device = 0;
  std::weak_ptr<platform::Database> database;
  platform::Database::Version version;
  std::weak_ptr<platform::Recordset> rows;
};
std::array<PointTableSource, 5> pointTableSources;

}  // namespace

void OpenDevicePointTables() {
  CorrectionCacheRecord& c = CorrectionCache;
  const CorrectionSetupRecord& s = CorrectionSetup;
  const std::array<std::pair<int32_t, std::shared_ptr<platform::Recordset>*>, 5> devices = {{
      {s.DeviceA, &c.DeviceARs},
      {s.DeviceB, &c.DeviceBRs},
      {s.DeviceC, &c.DeviceCRs},
      {s.DeviceD, &c.DeviceDRs},
      {s.DeviceE, &c.DeviceERs},
  }};
  const std::shared_ptr<platform::Database>& db = DatabaseState.MainDb;
  const platform::Database::Version version = db ? db->ContentVersion() : platform::Database::Version{};
  for (size_t d = 0; d < devices.size(); ++d) {
    const auto& [number, rs] = devices[d];
    if (number < 1) continue;
    PointTableSource& source = pointTableSources[d];
    const bool unchanged = *rs && (*rs)->IsOpen() && source.rows.lock() == *rs && source.device == number &&
                           source.database.lock() == db && source.version == version;
    if (unchanged) continue;
    *rs = OpenPointTable(number);
    source = {number, db, version, *rs};
  }
}

void ReadSelectedTraces() {
  LinkExchange exchange;
  if (!exchange) return;
  if (!CanRead()) return;
  LinkState.LinkError = 0;
  TraceStore.TracePoints = kSweepPoints;
  BusyOn();
  if (TraceStore.MeasMode == kMeasModeAnalyzer) TraceStore.FileMode = kFileModeLive;
  DisplayState.PeakLevel = -1000;
  OpenDevicePointTables();

  const DisplayStateRecord& d = DisplayState;
  const bool calc = AnalyzerSettings.CalcOn == 1;
  const std::array<std::pair<bool, uint8_t>, 5> traces = {{
      {d.ViewSample == 1, 0},
      {calc && d.ViewAverage == 1, 3},
      {d.ViewMaxHold == 1 && calc, 4},
      {d.ViewB == 1, 1},
      {d.ViewAB == 1, 2},
  }};
  for (const auto& [selected, slot] : traces) {
    if (!selected) continue;
    CorrectionCache.TraceSlot = slot;
    SetViewMode();
    ReadTrace();
  }
  if (TraceStore.MeasMode == kMeasModeAnalyzer) {
    SetDetectorMode();
    ReadAllSettings();
    CallService(WindowServices.DrawSpectrum);
  }
  BusyOff();
}

void ReadAfterRetune() {
  if (AnalyzerSettings.CalcOn == 1) SetCalcOn();
  if (LinkState.Online == 1) {
    ReadAllSettings();
    ReadSelectedTraces();
  }
}

void ReadSweepSegment() {
  LinkExchange exchange;
  if (!exchange) return;
  if (!CanRead()) return;
  TraceStore.TracePoints = kSweepPoints;
  BusyOn();
  if (TraceStore.MeasMode == kMeasModeAnalyzer) TraceStore.FileMode = kFileModeLive;
  DisplayState.PeakLevel = -1000;
  OpenDevicePointTables();
  ReadTrace();
}

void ReadStepData() {
  LinkExchange exchange;
  if (!exchange) return;
  if (!CanRead()) return;
  TraceStore.TracePoints = kSweepPoints;
  LinkDoEvents();
  BusyOn();
  TraceStore.FileMode = kFileModeStored;
  DisplayState.PeakLevel = -1000;
  OpenDevicePointTables();
  LinkState.LinkErrorText = QStringLiteral("Read Data");
  CorrectionCache.TraceSlot = 0;
  if (SendsZeroSpanBlockUnasked()) {
    ReceiveTraceBlock();
  } else {
    ReadTraceAfterReady();
  }
}
