#include "decode/registry/FileUtilities.h"

#include "data/raw/RawDataPos.h"
#include "decode/files/FileTypes.h"
#include "decode/files/ICodecOptions.h"
#include "decode/files/IRawDataReader.h"
#include "decode/files/IResultFileReader.h"
#include "decode/files/TvlFileHeader.h"
#include "decode/files/TvlFileHeaderFiles.h"
#include "decode/registry/ReaderFactory.h"
#include "geodesy/UtmZone.h"
#include "math/CRSDef.h"
#include "math/StationedLine.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/SurveyConfigurationUtils.h"
#include "util/FilePaths.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <numeric>
#include <set>

namespace Tvl::Decode {

namespace {

constexpr int noReaderFormatNumber = 8;
constexpr int posKind = 1;

// The first valid position among the record's items, as (latitude, longitude).
const Data::RawDataPos *positionIn(const RawReadResult &result)
{
    for (const Data::IData_Ptr &item : result.items) {
        if (!item || item->getKind() != posKind)
            continue;
        const auto *position = dynamic_cast<const Data::RawDataPos *>(item.get());
        if (position && position->isValid())
            return position;
    }
    return nullptr;
}

std::unique_ptr<IRawDataReader> openRawReader(const QString &path)
{
    auto reader = createRawDataReaderForPath(path, false);
    if (!reader || !reader->open(path))
        return nullptr;
    return reader;
}

// Paths in ascending key order, equal keys in their input order.
QStringList sortedByKeys(const QStringList &paths, const std::vector<double> &keys)
{
    std::vector<int> order(size_t(paths.size()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
        [&](int a, int b) { return keys[size_t(a)] < keys[size_t(b)]; });
    QStringList sorted;
    for (const int i : order)
        sorted.append(paths.at(i));
    return sorted;
}

} // namespace

int resultReaderFormatNumber(int fileType)
{
    ResultReaderOptions options;
    options.useNavigationHeight = true;
    const auto reader = createResultFileReader(fileType, options);
    return reader ? reader->formatNumber() : noReaderFormatNumber;
}

bool readRawFileInfo(const QString &path, bool &flag, int &count, int &capabilities)
{
    const auto reader = openRawReader(path);
    if (!reader)
        return false;
    capabilities = reader->formatCapabilities();
    SurveyConfig::SurveyConfiguration_Ptr configuration;
    reader->readConfiguration(configuration, nullptr);
    count = 0;
    if (configuration && !configuration->svpProfiles.getProfiles().empty())
        count = configuration->svpProfiles.getProfiles().back().entryCount();
    flag = reader->formatFlag(count);
    reader->close();
    return true;
}

SurveyConfig::SurveyConfiguration_Ptr surveyConfigurationFromRawFile(
    const QString &path, bool adjustMultiHeadSystems, bool limitToSeenDevices)
{
    const auto reader = openRawReader(path);
    if (!reader)
        return nullptr;
    const bool limit = limitToSeenDevices && reader->limitsConfigurationToSeenDevices();
    std::set<int> slotIds;
    bool havePosition = false;
    bool geographic = false;
    double latitude = 0.0;
    double longitude = 0.0;
    RawReadResult result;
    for (;;) {
        reader->readNext(result);
        if (result.status != RawReadResult::StatusRecord)
            break;
        for (const Data::IData_Ptr &item : result.items) {
            if (const auto *raw = dynamic_cast<const Data::IRawData *>(item.get()))
                slotIds.insert(raw->getSource().second);
        }
        if (!havePosition) {
            if (const Data::RawDataPos *position = positionIn(result)) {
                geographic = position->isGeographic();
                latitude = position->getLatitude();
                longitude = position->getLongitude();
                havePosition = true;
            }
        }
        if (havePosition && !limit)
            break;
    }
    SurveyConfig::SurveyConfiguration_Ptr configuration;
    reader->readConfiguration(configuration, limit ? &slotIds : nullptr);
    reader->close();
    if (!configuration)
        return nullptr;

    // Only degrees name a zone: grid coordinates read as degrees would name one at random.
    if (configuration->geodeticSettings.mode == Math::CRSDef::KindNone) {
        if (havePosition && geographic) {
            Math::CRSDef crs;
            setCrsDefEpsg(crs, GDALWrapper::utmEpsgForPosition(latitude, longitude));
            configuration->geodeticSettings.mode = crs.kind;
            configuration->geodeticSettings.definition = crs.definition;
        } else {
            qWarning().noquote() << QFileInfo(path).fileName()
                                 << "names no coordinate reference system and gives no "
                                    "geographic position to take a UTM zone from: none is set";
        }
    }
    if (adjustMultiHeadSystems)
        configuration->createUtils()->splitMultiHeadMultibeams();
    configuration->prepareAfterLoad();
    return configuration;
}

double firstPositionTime(const QString &path)
{
    const auto reader = openRawReader(path);
    if (!reader)
        return 0.0;
    double time = 0.0;
    RawReadResult result;
    for (;;) {
        reader->readNext(result);
        if (result.status != RawReadResult::StatusRecord)
            break;
        if (const Data::RawDataPos *position = positionIn(result)) {
            time = position->getTime();
            break;
        }
    }
    reader->close();
    return time;
}

std::vector<double> firstPositionTimes(const QStringList &paths)
{
    std::vector<double> times;
    for (const QString &path : paths)
        times.push_back(firstPositionTime(path));
    return times;
}

QStringList sortFilesByStartTime(const QStringList &paths)
{
    std::vector<double> keys;
    bool fallBack = false;
    for (const QString &path : paths) {
        const TvlFileHeader header = readFileHeader(path);
        const bool valid = header.formatVersion != 0;
        if (valid && header.firstTime != 0.0) {
            keys.push_back(header.firstTime);
            continue;
        }
        const bool resultFile
            = QFileInfo(path).suffix().toUpper().contains(QLatin1String("TVLRES"));
        const double time = (valid && resultFile) ? 0.0 : firstPositionTime(path);
        if (time == 0.0) {
            fallBack = true;
            break;
        }
        keys.push_back(time);
    }
    if (fallBack) {
        keys.clear();
        for (const QString &path : paths)
            keys.push_back(Util::fileEarliestTime(path));
    }
    return sortedByKeys(paths, keys);
}

QStringList hsxCompanionRawFiles(const QStringList &paths)
{
    QStringList companions;
    for (const QString &path : paths) {
        if (detectFileType(path) != FileType::HypackHsx)
            continue;
        const QFileInfo info(path);
        companions.append(
            info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".raw"));
    }
    return companions;
}

bool containsQpdFile(const QStringList &paths)
{
    return std::any_of(paths.cbegin(), paths.cend(),
        [](const QString &path) { return detectFileType(path) == FileType::Qpd; });
}

int resultHeaderValue79(const QString &path)
{
    return readResultHeaderValue79(path).value_or(0);
}

std::optional<int> readResultHeaderValue79(const QString &path)
{
    if (detectFileType(path) != FileType::TvlResult)
        return 0;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.read(TvlFileHeader::size);
    if (bytes.size() < TvlFileHeader::size)
        return std::nullopt;
    // A file whose header is not filled in yet (a copy that sets the size first) or damaged
    // tells nothing either.
    const TvlFileHeader header = TvlFileHeader::decode(bytes.constData(), bytes.size());
    if (header.formatVersion == 0)
        return std::nullopt;
    return header.value79;
}

bool firstPositionOfFiles(double &latitude, double &longitude, const QStringList &paths,
    const ResultReaderOptions &options)
{
    const bool preferText
        = options.codecOptions && options.codecOptions->fileType() == FileType::UserAscii;
    for (const QString &path : paths) {
        const int type = detectFileTypePreferText(path, preferText);
        if (!hasFirstPositionType(type))
            continue;
        const auto reader = createResultFileReader(type, options);
        if (!reader || !reader->hasGeographicPositions() || !reader->open(path))
            continue;
        const bool found = reader->firstPosition(latitude, longitude);
        reader->close();
        if (found)
            return true;
    }
    return false;
}

void setCrsDefEpsg(Math::CRSDef &crs, int code)
{
    crs.kind = Math::CRSDef::KindEpsg;
    crs.definition = std::to_wstring(code);
}

bool plannedLineOfResultFile(Math::StationedLine &line, const QString &path)
{
    const auto reader = createResultFileReader(detectFileType(path), ResultReaderOptions());
    if (!reader || !reader->open(path)) {
        line = Math::StationedLine();
        return false;
    }
    reader->plannedLine(line);
    reader->close();
    return true;
}

} // namespace Tvl::Decode
