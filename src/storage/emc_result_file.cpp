#include "storage/emc_result_file.h"

#include <memory>

#include "core/conversions.h"
#include "core/records/records.h"
#include "platform/clock.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "storage/blanks.h"
#include "storage/measurement_file.h"

namespace {

// Sets a field; a value the column cannot take leaves it empty.
void Put(platform::Recordset& rs, const char* name, const QVariant& value) {
  rs.SetField(QString::fromLatin1(name), value);
}

}  // namespace

void WriteEmcFileSettings() {
  auto db = std::make_shared<platform::Database>();
  DatabaseState.MeasFileDb = db;
  if (!db->Open(MeasurementFilePath())) {
    CloseMeasurementFile();
    return;
  }
  platform::Transaction transaction(*db);
  WriteLimitLineRows();

  auto rs = std::make_shared<platform::Recordset>();
  DatabaseState.MeasFileRs = rs;
  if (rs->Open(*db, QStringLiteral("select * from settings")) && rs->AddNew()) {
    Put(*rs, "vernr", 101);
    Put(*rs, "dat", platform::CurrentClock().Now());
    Put(*rs, "centerfreq", DisplayState.StartFreq);
    Put(*rs, "reflevel", AnalyzerSettings.RefLevel);
    Put(*rs, "attenuator", AnalyzerSettings.Attenuator);
    Put(*rs, "bandwith", AnalyzerSettings.RbwKHz);
    Put(*rs, "videofilter", 0);
    Put(*rs, "span", 0);
    Put(*rs, "unit", CorrectionSetup.UnitName.Padded());
    Put(*rs, "correctionon", CorrectionSetup.CorrectionOn);
    Put(*rs, "configname", TestDefinition.TestName.Padded());
    Put(*rs, "readmode", 0);
    Put(*rs, "viewsample", 0);
    Put(*rs, "viewaverage", TestDefinition.AverageOn);
    Put(*rs, "viewmaxhold", TestDefinition.PeakOn);
    Put(*rs, "viewb", DisplayState.ViewB);
    Put(*rs, "viewab", 0);
    Put(*rs, "viewqpeak", TestDefinition.QuasiPeakOn);
    Put(*rs, "viewlimitmax", DisplayState.ViewLimitMax);
    Put(*rs, "viewlimitave", DisplayState.ViewLimitAve);
    Put(*rs, "averagename", LimitSelection.AverageLimitName.Padded());
    Put(*rs, "maxholdname", LimitSelection.MaxLimitName.Padded());
    Put(*rs, "tgon", 0);
    Put(*rs, "tglevel", 0);
    Put(*rs, "mode", TestDefinition.EmcMode == 1 ? 1 : 2);
    Put(*rs, "lmaxdist", LimitSelection.MaxLimitDist);
    Put(*rs, "lavedist", LimitSelection.AverageLimitDist);
    Put(*rs, "configdist", CorrectionSetup.ConfigDist);
    Put(*rs, "lmaxlog", LimitSelection.MaxLimitLog);
    Put(*rs, "lavelog", LimitSelection.AverageLimitLog);
    Put(*rs, "grafikmin", 0);
    Put(*rs, "grafikmax", 0);
    Put(*rs, "note", TraceStore.Notes.Padded());
    Put(*rs, "headline", TrimBlanks(TestDefinition.TestName.Padded()));
    Put(*rs, "ambient", TestDefinition.AmbientEnabled);
    if (!rs->Update()) rs->CancelUpdate();
  }
  transaction.Commit();
  CloseMeasurementFile();
}

bool WriteFileGraphRange() {
  auto db = std::make_shared<platform::Database>();
  DatabaseState.MeasFileDb = db;
  auto rs = std::make_shared<platform::Recordset>();
  DatabaseState.MeasFileRs = rs;
  const bool ok = db->Open(MeasurementFilePath()) && rs->Open(*db, QStringLiteral("select * from settings")) &&
                  rs->MoveFirst() && rs->Edit() && rs->SetField(QStringLiteral("grafikmin"), TraceStore.GrafikMin) &&
                  rs->SetField(QStringLiteral("grafikmax"), TraceStore.GrafikMax) && rs->Update();
  DatabaseState.MeasFileRs.reset();
  DatabaseState.MeasFileDb.reset();
  return ok;
}
