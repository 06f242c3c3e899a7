#pragma once

#include "decode/files/ResultReaderOptions.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace Tvl::Math {
struct CRSDef;
class StationedLine;
} // namespace Tvl::Math

namespace Tvl::SurveyConfig {
class SurveyConfiguration;
using SurveyConfiguration_Ptr = std::shared_ptr<SurveyConfiguration>;
} // namespace Tvl::SurveyConfig

// Functions on whole files and lists of files, through the readers of the file types.
namespace Tvl::Decode {

// The format number of a result reader of the type; 8 when the type has none.
int resultReaderFormatNumber(int fileType);
// Capabilities, the sample count of the file's last sound-velocity profile and the format
// flag for it; false when the file has no raw reader or does not open.
bool readRawFileInfo(const QString &path, bool &flag, int &count, int &capabilities);
// The configuration a raw file carries, given the UTM zone of its first position when it
// names no projection and that position is geographic (otherwise no CRS, with a warning);
// null when the file has no raw reader or does not open.
SurveyConfig::SurveyConfiguration_Ptr surveyConfigurationFromRawFile(
    const QString &path, bool adjustMultiHeadSystems, bool limitToSeenDevices);
// Time of the first position record of a raw file; 0 when none.
double firstPositionTime(const QString &path);
std::vector<double> firstPositionTimes(const QStringList &paths);
// Ascending by start time; files with equal times keep their order. Without a start time
// for every file, all are sorted by their earliest file times.
QStringList sortFilesByStartTime(const QStringList &paths);
// The ".raw" companions of the HSX files.
QStringList hsxCompanionRawFiles(const QStringList &paths);
bool containsQpdFile(const QStringList &paths);
// The header value at 79 of an own result file; 0 for other files and for an own result file
// whose header cannot be read.
int resultHeaderValue79(const QString &path);
// As resultHeaderValue79, but nothing for an own result file whose header cannot be read: one
// that is missing, cannot be opened, is shorter than its header or whose header is no valid one.
std::optional<int> readResultHeaderValue79(const QString &path);
// The first geographic position (degrees) that one of the point files gives.
bool firstPositionOfFiles(double &latitude, double &longitude, const QStringList &paths,
    const ResultReaderOptions &options);
void setCrsDefEpsg(Math::CRSDef &crs, int code);
// Empty and false when the file has no result reader or does not open.
bool plannedLineOfResultFile(Math::StationedLine &line, const QString &path);

} // namespace Tvl::Decode
