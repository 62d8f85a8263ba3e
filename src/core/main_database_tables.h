#pragma once
#include <QString>
#include <array>

// The main database's tables and the columns that more than one part of the program names,
// spelled once for every query; data/default.sql creates them and says what each holds. The
// columns of tables test and settings are named where their rows are read and written
// (testdefs/test_table.cpp, storage/named_settings.cpp).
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

// The two kinds of definitions of the main database, limit lines and loss/gain components: a
// head table (number, name, descriptive fields), a point table (number, frequency in MHz,
// level in dB) and a counter field in MeasureCount.
namespace limits {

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

}  // namespace limits
