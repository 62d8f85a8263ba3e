#pragma once
#include <QString>
#include <array>

// The main database's tables and every column the program names, each spelled here once for
// every query, read and write; data/default.sql creates them and says what each holds.
namespace main_tables {
inline const QString Version = QStringLiteral("version");
inline const QString QPeak = QStringLiteral("qpeak");
inline const QString Unit = QStringLiteral("unit");
inline const QString Settings = QStringLiteral("settings");
inline const QString LimitHead = QStringLiteral("LimitHead");
inline const QString LimitPoints = QStringLiteral("LimitDef");
inline const QString LosHead = QStringLiteral("losHead");
inline const QString LosPoints = QStringLiteral("losdef");
inline const QString Counters = QStringLiteral("MeasureCount");
inline const QString Config = QStringLiteral("config");
inline const QString Test = QStringLiteral("test");
}  // namespace main_tables

namespace main_columns {
// version
inline const QString VersionNumber = QStringLiteral("versionnr");
// unit
inline const QString UnitName = QStringLiteral("unitname");
inline const QString UnitOffset = QStringLiteral("unitoffset");
// LimitHead; the number also in LimitDef and MeasureCount
inline const QString LimitNumber = QStringLiteral("limitnr");
inline const QString LimitName = QStringLiteral("limitname");
inline const QString LimitUnit = QStringLiteral("limunit");
inline const QString Logarithmic = QStringLiteral("loga");
inline const QString Radiated = QStringLiteral("Radiated");
// losHead; the number also in losdef and MeasureCount
inline const QString LosNumber = QStringLiteral("losnr");
inline const QString LosName = QStringLiteral("losname");
inline const QString LosType = QStringLiteral("lostyp");
// LimitHead and losHead
inline const QString Distance = QStringLiteral("Distance");
inline const QString Memo = QStringLiteral("Memo");
inline const QString Date = QStringLiteral("dat");
inline const QString Time = QStringLiteral("tim");
// LimitDef and losdef
inline const QString Frequency = QStringLiteral("frequency");
inline const QString Level = QStringLiteral("level_dbmw");
// config: the name and the component numbers in positions A to E
inline const QString ConfigName = QStringLiteral("configname");
inline const std::array<QString, 5> Devices = {QStringLiteral("devicea"), QStringLiteral("deviceb"),
                                               QStringLiteral("devicec"), QStringLiteral("deviced"),
                                               QStringLiteral("devicee")};
}  // namespace main_columns

// qpeak: the time constants of the quasi-peak detector, below and from 30 MHz.
namespace qpeak_columns {
inline const QString ChargeBelow30 = QStringLiteral("tauf-30");
inline const QString ChargeAbove30 = QStringLiteral("tauf-1000");
inline const QString DischargeBelow30 = QStringLiteral("tent-30");
inline const QString DischargeAbove30 = QStringLiteral("tent-1000");
}  // namespace qpeak_columns

// test: one EMC test definition per row, found by its name (testdefs/test_table.h).
namespace test_columns {
inline const QString Name = QStringLiteral("name");
inline const QString Config = QStringLiteral("config");
inline const QString Peak = QStringLiteral("peak");
inline const QString Average = QStringLiteral("average");
inline const QString PeakDetector = QStringLiteral("peakdet");
inline const QString AverageDetector = QStringLiteral("avdet");
inline const QString Rbw = QStringLiteral("rbw");
inline const QString RefLevel = QStringLiteral("ref");
inline const QString Unit = QStringLiteral("unit");
inline const QString Attenuator = QStringLiteral("atten");
inline const QString Horizontal = QStringLiteral("horizontal");
inline const QString Vertical = QStringLiteral("vertical");
inline const QString Mode = QStringLiteral("mode");
inline const QString LimitDistance = QStringLiteral("leveldist");
inline const QString MeasTime = QStringLiteral("meastime");
inline const QString LimitReference = QStringLiteral("limitbezug");
inline const QString StartFreq = QStringLiteral("startfreq");
inline const QString StopFreq = QStringLiteral("stopfreq");
inline const QString Ambient = QStringLiteral("ambient");
}  // namespace test_columns

// settings: analyzer and display settings stored under a name (storage/named_settings.h).
namespace settings_columns {
inline const QString Name = QStringLiteral("name");
inline const QString CenterFreq = QStringLiteral("centerfreq");
inline const QString RefLevel = QStringLiteral("reflevel");
inline const QString Attenuator = QStringLiteral("attenuator");
inline const QString Bandwidth = QStringLiteral("bandwith");
inline const QString VideoFilter = QStringLiteral("videofilter");
inline const QString Span = QStringLiteral("span");
inline const QString Unit = QStringLiteral("unit");
inline const QString CorrectionOn = QStringLiteral("correctionon");
inline const QString ConfigName = QStringLiteral("configname");
inline const QString ReadMode = QStringLiteral("readmode");
inline const QString ViewSample = QStringLiteral("viewsample");
inline const QString ViewAverage = QStringLiteral("viewaverage");
inline const QString ViewMaxHold = QStringLiteral("viewmaxhold");
inline const QString ViewB = QStringLiteral("viewb");
inline const QString ViewAB = QStringLiteral("viewab");
inline const QString ViewLimitMax = QStringLiteral("viewlimitmax");
inline const QString ViewLimitAve = QStringLiteral("viewlimitave");
// Crossed against their names: averagename holds the max-hold (peak) limit line's number,
// maxholdname the average line's.
inline const QString AverageName = QStringLiteral("averagename");
inline const QString MaxHoldName = QStringLiteral("maxholdname");
inline const QString TrackGenOn = QStringLiteral("tgon");
inline const QString TrackGenLevel = QStringLiteral("tglevel");
inline const QString Calc = QStringLiteral("calc");
}  // namespace settings_columns

// The two kinds of definitions of the main database, limit lines and loss/gain components: a
// head table (number, name, descriptive fields), a point table (number, frequency in MHz,
// level in dB) and a counter field in MeasureCount.
namespace definitions {

struct DefinitionTables {
  QString head;    // LimitHead, losHead
  QString name;    // limitname, losname
  QString number;  // limitnr, losnr: also the counter field of MeasureCount
  QString points;  // LimitDef, losdef
};

const DefinitionTables& LimitTables();
const DefinitionTables& LosTables();

// The points of one number (bound at '?') in ascending frequency, rows of one frequency in table
// order.
QString PointsQuery(const DefinitionTables& t);

}  // namespace definitions
