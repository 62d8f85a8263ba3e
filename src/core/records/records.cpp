/*
 * Holds the one instance of each program-wide record and ResetRecords, which returns every record
 * to its start-up value, releasing recordsets before the connections they came from and the serial
 * port with the link record.
 */
#include "core/records/records.h"

#include <QDir>

#include "core/numbers.h"
#include "platform/program_folder.h"
#include "platform/ui/busy_cursor.h"

// Records holding recordsets are defined after the ones holding connections, so that at exit
// the recordsets are released before their databases.
AnalyzerSettingsRecord AnalyzerSettings;
CorrectionSetupRecord CorrectionSetup;
LimitSelectionRecord LimitSelection;
TraceStoreRecord TraceStore;
DisplayStateRecord DisplayState;
LinkStateRecord LinkState;
DatabaseStateRecord DatabaseState;
CorrectionCacheRecord CorrectionCache;
WindowPlacementRecord WindowPlacement;
TestDefinitionRecord TestDefinition;
EmcRunStateRecord EmcRunState;
SingleMeasurementRecord SingleMeasurement;
PrintOptionsRecord PrintOptions;
EditorStateRecord EditorState;
AutoStoreStateRecord AutoStoreState;

void ResetRecords() {
  // The cache's recordsets go first, before the database record below replaces the connections.
  CorrectionCache = CorrectionCacheRecord{};
  // Released by hand because assigning the whole record replaces fields in declaration order, so
  // MainDb would go before these recordsets.
  DatabaseState.MeasFileRs.reset();
  DatabaseState.ScratchRs.reset();
  DatabaseState = DatabaseStateRecord{};
  DatabaseState.DatabasePath = QDir(platform::ProgramFolder()).filePath(QStringLiteral("default.mdb"));

  AnalyzerSettings = AnalyzerSettingsRecord{};
  CorrectionSetup = CorrectionSetupRecord{};
  LimitSelection = LimitSelectionRecord{};
  TraceStore = TraceStoreRecord{};
  DisplayState = DisplayStateRecord{};
  // The default 46 is replaced by the locale's choice, 44 for a decimal comma.
  DisplayState.DecimalChar = DetectDecimalChar();
  LinkState = LinkStateRecord{};  // closes the port
  // The fresh LinkState has Busy 0, so the shown cursor is brought in line with it.
  platform::SetBusyCursor(false);
  WindowPlacement = WindowPlacementRecord{};
  TestDefinition = TestDefinitionRecord{};
  EmcRunState = EmcRunStateRecord{};
  SingleMeasurement = SingleMeasurementRecord{};
  PrintOptions = PrintOptionsRecord{};
  EditorState = EditorStateRecord{};
  AutoStoreState = AutoStoreStateRecord{};
  AutoStoreState.AutoSaveTemplate = QDir(platform::ProgramFolder()).filePath(QStringLiteral("Automess"));
}
