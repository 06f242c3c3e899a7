#pragma once

#include "SbeFixMark.h"

#include "math/StationedLine.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QString>

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace Tvl::Data {
class IRawData;
class PingResult;
struct RawDataRouting;
} // namespace Tvl::Data

namespace Tvl::Decode {
struct RawReadResult;
} // namespace Tvl::Decode

namespace Tvl::Util {
class ChangeWatch;
} // namespace Tvl::Util

namespace Tvl::Drelm {

class ISbeRawSource;
class SbeChannelMap;

// Fills the editor's store with one line: the host's pings (or the result file's), the traces,
// echo-sounder records and fixes of the raw file recorded with it, the track line and the
// survey line of the horizontal axes, and the channels' sound velocities.
class SbeLineLoader
{
public:
    // The store is not owned and outlives the loader. The raw source reads the raw file; the
    // own raw reader when none is given.
    SbeLineLoader(SbeChannelMap *store, const QString &rawFolder, const QString &overrideConfigPath,
        std::unique_ptr<ISbeRawSource> rawSource = nullptr);
    ~SbeLineLoader();
    SbeLineLoader(const SbeLineLoader &) = delete;
    SbeLineLoader &operator=(const SbeLineLoader &) = delete;

    // With pings the host's, else the result file is read; false when it does not open.
    bool load(const QString &resultFilePath, const std::vector<Data::PingResult> *pings);

    // Times how long a raw file that another computer's lock names stayed unchanged, across the
    // loads of one editor: without it such a file is not read.
    void setRecordingWatch(Util::ChangeWatch *watch) { m_recordingWatch = watch; }

    QString rawFilePath() const { return m_rawFilePath; }
    // Why the raw file found for the line was left unread, naming its recording lock; empty
    // when it was read or there was none.
    QString rawFileNote() const { return m_rawFileNote; }
    // The fix results when the raw file had any, else the fix numbers of auxiliary data.
    const SbeFixMap &fixes() const;
    const Math::StationedLine &fileLine() const { return m_fileLine; }
    const Math::StationedLine &trackLine() const { return m_trackLine; }
    const SurveyConfig::SurveyConfiguration &surveyConfiguration() const { return m_surveyConfig; }
    // (lowest, highest) trace amplitude of the colour range: the k largest distinct trace
    // maxima (k = 0.25 % of the soundings, at least 1) lie above it.
    std::pair<double, double> amplitudeRange() const;

private:
    using TimedItem = std::pair<std::shared_ptr<Data::IRawData>, double>;
    using TimedItems = std::map<int, std::vector<TimedItem>>;

    void readPings(const std::vector<Data::PingResult> &pings);
    bool readResultFile(const QString &path);
    QString findRawFile() const;
    bool readRawFile(const QString &path);
    void addRawItem(const std::shared_ptr<Data::IRawData> &item, const Data::RawDataRouting &routing);
    void buildTrackLine();
    void buildChannels();
    void positionFixes();
    void estimateSoundVelocities();
    static std::shared_ptr<Data::IRawData> nearestItem(const std::vector<TimedItem> &items, double time);

    SbeFixMap m_fixNumbers;
    SbeFixMap m_fixResults;
    std::map<int, std::vector<std::shared_ptr<Data::PingResult>>> m_pingsBySystem;
    TimedItems m_tracesBySystem;
    TimedItems m_echoSounderRecordsBySystem;
    SbeChannelMap *m_store = nullptr;
    QString m_rawFolder;
    QString m_resultFilePath;
    QString m_rawFilePath;
    QString m_rawFileNote;
    QString m_overrideConfigPath;
    SurveyConfig::SurveyConfiguration m_surveyConfig;
    Math::StationedLine m_fileLine;
    Math::StationedLine m_trackLine;
    std::unique_ptr<ISbeRawSource> m_rawSource;
    Util::ChangeWatch *m_recordingWatch = nullptr;
};

} // namespace Tvl::Drelm
