/*
 * Builds one survey line in the editor's store from its pings and the raw file recorded with it.
 * The stages of load() depend on each other: pings are first grouped by system id, the raw file
 * then adds the configuration, traces, echo-sounder records and fixes, and the track line is made
 * from the system with the most pings. Channels are built next by pairing each ping with raw items
 * by time. Fix positions and sound velocities come last because they read the finished channels. A
 * raw file that is absent or cannot be read does not fail the load; a result file that does not
 * open does.
 */
#include "SbeLineLoader.h"

#include "ISbeRawSource.h"
#include "SbeChannelMap.h"
#include "SbeTvlRawSource.h"

#include "data/RawDataRouting.h"
#include "data/raw/RawDataAux.h"
#include "data/raw/RawDataSbe.h"
#include "data/raw/RawDataSbp.h"
#include "data/results/FixResult.h"
#include "data/results/PingResult.h"
#include "decode/files/FileTypes.h"
#include "decode/files/RawReadResult.h"
#include "decode/registry/ResultFileReader.h"
#include "math/PolyLine3D.h"
#include "surveyconfig/systems/SystemSbe.h"
#include "util/FilePaths.h"
#include "util/RawFileLocator.h"
#include "util/RecordingLock.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace Tvl::Drelm {

namespace {

constexpr int kindAux = 3;
constexpr int kindSbe = 5;
constexpr int kindSbp = 6;
constexpr int obsTypeFixNumber = 24;
constexpr int trackSmoothParts = 50;

double chainageOf(Math::StationedLine &line, const Math::Point3D &point)
{
    // Without segments there is nothing to project on, so positions on a missing line get chainage
    // 0. The offset is asked for only because the call delivers both values.
    if (line.segments().empty())
        return 0.0;
    double offset = 0.0;
    double chainage = 0.0;
    line.chainageAndOffset(point, offset, chainage, false);
    return chainage;
}

} // namespace

SbeLineLoader::SbeLineLoader(SbeChannelMap *store, const QString &rawFolder,
    const QString &overrideConfigPath, std::unique_ptr<ISbeRawSource> rawSource)
    : m_store(store)
    , m_rawFolder(rawFolder)
    , m_overrideConfigPath(overrideConfigPath)
    , m_rawSource(rawSource ? std::move(rawSource) : std::make_unique<SbeTvlRawSource>())
{ }

// Defined here because the header only forward-declares ISbeRawSource, and the unique_ptr needs
// the complete type to delete it.
SbeLineLoader::~SbeLineLoader() = default;

bool SbeLineLoader::load(const QString &resultFilePath, const std::vector<Data::PingResult> *pings)
{
    // A non-null pointer decides, not the content: an empty vector from the host still keeps the
    // result file from being read. A failed read returns before the store is touched.
    if (pings != nullptr)
        readPings(*pings);
    else if (!readResultFile(resultFilePath))
        return false;
    // Must be set before findRawFile() and readRawFile(), which both work from this member.
    m_resultFilePath = resultFilePath;
    m_rawFileNote.clear();
    const QString rawPath = findRawFile();
    m_rawFilePath = !rawPath.isEmpty() && readRawFile(rawPath) ? rawPath : QString();
    // The track line comes before the channels: buildChannels() needs it for the chainages and
    // empties the ping map it is made from.
    buildTrackLine();
    buildChannels();
    positionFixes();
    estimateSoundVelocities();
    return true;
}

const SbeFixMap &SbeLineLoader::fixes() const
{
    // The two sources are never mixed: a single fix result in the raw file hides all fix numbers
    // from auxiliary data.
    return m_fixResults.empty() ? m_fixNumbers : m_fixResults;
}

void SbeLineLoader::readPings(const std::vector<Data::PingResult> &pings)
{
    m_pingsBySystem.clear();
    for (const Data::PingResult &ping : pings) {
        // Pings without beams are dropped here. The others are copied, so later changes to the
        // store's beams do not reach the host's vector.
        if (!ping.beams.empty())
            m_pingsBySystem[ping.systemId].push_back(std::make_shared<Data::PingResult>(ping));
    }
}

bool SbeLineLoader::readResultFile(const QString &path)
{
    Decode::ResultFileReader reader(Decode::FileType::TvlResult, false);
    if (!reader.open(path))
        return false;
    m_pingsBySystem.clear();
    // One ping object is reused for every read; make_shared copies it, so each stored ping keeps
    // its own values.
    Data::PingResult ping;
    while (reader.readNextPing(ping)) {
        if (ping.beams.size() == 1)
            m_pingsBySystem[ping.systemId].push_back(std::make_shared<Data::PingResult>(ping));
    }
    Math::StationedLine line;
    // Asked for before the reader is closed; an empty line stands in when the file has no planned
    // line.
    m_fileLine = reader.plannedLine(line) ? line : Math::StationedLine();
    reader.close();
    return true;
}

QString SbeLineLoader::findRawFile() const
{
    if (m_resultFilePath.isEmpty())
        return QString();
    Util::RawFileLocator locator(m_rawFolder);
    return locator.findRawFile(m_resultFilePath);
}

bool SbeLineLoader::readRawFile(const QString &path)
{
    // The survey line of the raw file takes the place of the result file's planned line, so the
    // old one goes first.
    m_fileLine = Math::StationedLine();
    // A file still being recorded by another process is not read: the recorder writes through
    // a mapping and marks the recording with its lock beside the file.
    if (!QFileInfo::exists(path) || !Util::isFileWritable(path))
        return false;
    const Util::RecordingLockState lock = Util::recordingLockState(path, m_recordingWatch,
        m_resultFilePath.isEmpty() ? QStringList() : QStringList { m_resultFilePath });
    if (lock.kind != Util::RecordingLockState::Free) {
        // The note is kept for rawFileNote(), and load() carries on without raw data.
        m_rawFileNote = lock.note;
        return false;
    }
    if (!m_rawSource->open(path))
        return false;
    // The file's own configuration applies unless the override file exists and loads. The override
    // is also handed to the raw source, before the first readNext(), so that source and loader
    // work with the same configuration.
    m_surveyConfig = m_rawSource->configuration();
    if (!m_overrideConfigPath.isEmpty() && QFileInfo::exists(m_overrideConfigPath)) {
        SurveyConfig::SurveyConfiguration loaded;
        if (loaded.loadFromFile(m_overrideConfigPath)) {
            m_surveyConfig = loaded;
            m_rawSource->setConfiguration(m_surveyConfig);
        }
    }
    m_fileLine = m_rawSource->surveyLine();
    // Taken after the override has been settled, since the routing decides which system each raw
    // item is given to.
    const Data::RawDataRouting routing = m_surveyConfig.getRawDataKindsBySystem();

    Decode::RawReadResult message;
    while (m_rawSource->readNext(message)) {
        if (const auto fix = std::dynamic_pointer_cast<Data::FixResult>(message.resultItem)) {
            // Keyed by time, so a second fix with the same time overwrites the first; the reset
            // clears whatever the earlier one had left in the entry.
            SbeFixMark &mark = m_fixResults[fix->getTime()];
            mark = SbeFixMark();
            mark.time = fix->getTime();
            mark.fixNumber = fix->fixNumber;
            mark.flags = fix->fixFlags;
        }
        for (const Data::IData_Ptr &item : message.items) {
            if (auto raw = std::dynamic_pointer_cast<Data::IRawData>(item))
                addRawItem(raw, routing);
        }
    }
    // The traces after a cut are missing: the line says where the file ends.
    m_rawFileNote = m_rawSource->readError();
    m_rawSource->close();

    // nearestItem() searches by bisection and needs ascending times. The sort is stable and unique
    // keeps the first of equals, so among items of one time the one read first stays: times 5, 3,
    // 5 become 3, 5 with the earlier read 5.
    for (TimedItems *items : { &m_tracesBySystem, &m_echoSounderRecordsBySystem }) {
        for (auto &idAndItems : *items) {
            std::vector<TimedItem> &list = idAndItems.second;
            std::stable_sort(list.begin(), list.end(),
                [](const TimedItem &a, const TimedItem &b) { return a.second < b.second; });
            list.erase(std::unique(list.begin(), list.end(),
                           [](const TimedItem &a, const TimedItem &b) { return a.second == b.second; }),
                list.end());
        }
    }
    return true;
}

void SbeLineLoader::addRawItem(
    const std::shared_ptr<Data::IRawData> &item, const Data::RawDataRouting &routing)
{
    // The static casts here and in buildChannels() rely on the kind matching the item's class.
    // Kinds other than the three handled are ignored.
    const int kind = item->getKind();
    if (kind == kindAux) {
        const auto aux = std::static_pointer_cast<Data::RawDataAux>(item);
        // For auxiliary data the source's first number is looked up as a device id; without that
        // device the time base is unknown and the item is skipped.
        const SurveyConfig::Devices::Device *device
            = m_surveyConfig.devices.getDevice(item->getSource().first);
        if (device == nullptr)
            return;
        for (const Data::ItemValue &value : aux->values()) {
            if (value.itemType != obsTypeFixNumber || !value.value.isValid())
                continue;
            // The device's driver settings choose the clock of the fix: the item's time tag for
            // method 1, otherwise its decoded time.
            const double time = device->getDriverSettings().timeTagMethod == 1
                ? item->getTimeTag()
                : item->getDecodedTime();
            SbeFixMark &mark = m_fixNumbers[time];
            mark = SbeFixMark();
            mark.time = time;
            mark.fixNumber = value.value.toInt();
            // Only the first valid fix number of an item counts; further values in it are not
            // looked at.
            return;
        }
        return;
    }
    if (kind != kindSbe && kind != kindSbp)
        return;
    // Has to run before the source is used as a key below: the lists are later looked up by the
    // pings' system id. Items with another result than 1 or -1 belong to no list.
    const qint32 resolution = item->assignSystem(routing);
    if (resolution != 1 && resolution != -1)
        return;
    TimedItems &target = kind == kindSbe ? m_echoSounderRecordsBySystem : m_tracesBySystem;
    target[item->getSource().first].emplace_back(item, item->getTime());
}

std::shared_ptr<Data::IRawData> SbeLineLoader::nearestItem(const std::vector<TimedItem> &items, double time)
{
    // Finds the first item not earlier than the time. With items at 10 and 20, time 14 gives 10,
    // 15 gives 20, and both 5 and 25 give null: outside the recorded span nothing is matched,
    // except exactly on the first item.
    const auto it = std::lower_bound(items.begin(), items.end(), time,
        [](const TimedItem &item, double t) { return item.second < t; });
    if (it == items.end())
        return nullptr;
    if (it == items.begin())
        return it->second == time ? it->first : nullptr;
    const auto before = it - 1;
    // The later one when both are equally near.
    return (time - before->second) < (it->second - time) ? before->first : it->first;
}

void SbeLineLoader::buildTrackLine()
{
    const std::vector<std::shared_ptr<Data::PingResult>> *largest = nullptr;
    for (const auto &idAndPings : m_pingsBySystem) {
        // The strict comparison keeps the lowest system id among equal counts, because the map is
        // walked in ascending order.
        if (largest == nullptr || idAndPings.second.size() > largest->size())
            largest = &idAndPings.second;
    }
    if (largest == nullptr)
        return;
    Math::PolyLine3D line;
    for (const auto &ping : *largest)
        line.addPoint(Math::Point3D { ping->tdEasting, ping->tdNorthing, ping->tdHeight });
    // Duplicates are removed before smoothing, and stationing starts at chainage 0.
    line.removeDuplicatePoints(-1);
    line.smooth(trackSmoothParts);
    m_trackLine.setLine(line, 0.0);
}

void SbeLineLoader::buildChannels()
{
    for (auto &idAndPings : m_pingsBySystem) {
        if (idAndPings.second.empty())
            continue;
        const int id = idAndPings.first;
        // Soundings are appended to a channel already in the store; the loader does not clear it.
        SbeChannel &channel = m_store->channels[id];
        channel.id = id;
        const auto traces = m_tracesBySystem.find(id);
        const auto records = m_echoSounderRecordsBySystem.find(id);
        for (const std::shared_ptr<Data::PingResult> &ping : idAndPings.second) {
            SbeSounding sounding;
            sounding.ping = ping;
            const Data::PingBeam *middle = sounding.middleBeam();
            const Math::Point3D reference { ping->tdEasting, ping->tdNorthing, ping->tdHeight };
            // Without a middle beam the transducer position stands in for the footprint, so both
            // track chainages are then the same.
            const Math::Point3D footprint = middle != nullptr ? Data::beamPosition(*middle) : reference;
            sounding.footprintChainage = chainageOf(m_trackLine, footprint);
            sounding.transducerChainage = chainageOf(m_trackLine, reference);
            sounding.fileLineChainage = chainageOf(m_fileLine, footprint);
            // The trace stays null when the system has no traces or the ping lies outside their
            // time span; code using soundings must allow for that.
            if (traces != m_tracesBySystem.end())
                sounding.trace = std::static_pointer_cast<Data::RawDataSbp>(nearestItem(traces->second, ping->time));
            if (records != m_echoSounderRecordsBySystem.end())
                sounding.echoSounderRecord
                    = std::static_pointer_cast<Data::RawDataSbe>(nearestItem(records->second, ping->time));
            channel.soundings.push_back(std::move(sounding));
        }
    }
    // The store has taken the pings over.
    m_pingsBySystem.clear();

    // Numbers follow ascending system id, not the id itself: systems 3 and 7 become 1 and 2.
    int n = 1;
    for (auto &idAndChannel : m_store->channels) {
        const SurveyConfig::SystemBase *system = m_surveyConfig.getSystem(idAndChannel.first);
        idAndChannel.second.name = system != nullptr
            ? QStringLiteral("[%1] - ").arg(n) + system->getName()
            : QStringLiteral("Channel %1").arg(n);
        std::stable_sort(idAndChannel.second.soundings.begin(), idAndChannel.second.soundings.end(),
            [](const SbeSounding &a, const SbeSounding &b) { return a.pingTime() < b.pingTime(); });
        ++n;
    }
    // Done after sorting, since the beam list follows the order of the soundings.
    m_store->rebuildBeamIndex();
}

void SbeLineLoader::positionFixes()
{
    const SbeChannel *channel = m_store->largestChannel();
    if (channel == nullptr)
        return;
    // Both maps are positioned, whichever fixes() hands out. A fix without a sounding found keeps
    // zero coordinates and chainage.
    for (SbeFixMap *fixes : { &m_fixNumbers, &m_fixResults }) {
        for (auto &timeAndFix : *fixes) {
            SbeFixMark &fix = timeAndFix.second;
            const SbeSounding *sounding = channel->nearestSounding(fix.time, AxisKind::Time, 100);
            if (sounding == nullptr || !sounding->ping)
                continue;
            fix.easting = sounding->ping->tdEasting;
            fix.northing = sounding->ping->tdNorthing;
            fix.height = sounding->ping->tdHeight;
            fix.chainage = sounding->transducerChainage;
        }
    }
}

void SbeLineLoader::estimateSoundVelocities()
{
    for (auto &idAndChannel : m_store->channels) {
        SbeChannel &channel = idAndChannel.second;
        double sum = 0.0;
        int count = 0;
        for (const SbeSounding &sounding : channel.soundings) {
            const double velocity = sounding.impliedSoundVelocity();
            // Zero means no estimate and must not pull the mean down: 1490, 0 and 1510 give 1500
            // from two values.
            if (velocity != 0.0) {
                sum += velocity;
                ++count;
            }
        }
        double velocity = count > 0 ? sum / count : 0.0;
        if (velocity == 0.0) {
            const auto *system = dynamic_cast<const SurveyConfig::SystemSbe *>(
                m_surveyConfig.getSystem(idAndChannel.first));
            // With no usable estimate, the mean of the traces is taken if the system is not an
            // SbeSystem type or has its used velocity enabled, otherwise its manual value. If that
            // is 0 too, 1500 is set, so the channel never ends with 0.
            velocity = system == nullptr || system->isUsedSvEnabled()
                ? channel.meanTraceSoundVelocity()
                : system->getManualSoundVelocity();
        }
        channel.soundVelocity = velocity == 0.0 ? 1500.0 : velocity;
    }
}

std::pair<double, double> SbeLineLoader::amplitudeRange() const
{
    // Start values at the limits of float, so the first trace replaces both. With no trace at all
    // they are returned as they are, low above high.
    double lowest = 3.4028235e38;
    double highest = -3.4028235e38;
    std::vector<float> maxima;
    for (const auto &idAndChannel : m_store->channels) {
        for (const SbeSounding &sounding : idAndChannel.second.soundings) {
            if (!sounding.trace)
                continue;
            const std::pair<float, float> range = sounding.trace->sampleRange();
            maxima.push_back(range.second);
            lowest = std::min<double>(lowest, range.first);
            highest = std::max<double>(highest, range.second);
        }
    }
    std::sort(maxima.begin(), maxima.end());
    maxima.erase(std::unique(maxima.begin(), maxima.end()), maxima.end());
    // For 1000 soundings the share is 2.5, rounded to k = 3; with 10 distinct maxima index 6 is
    // taken and three lie above. 100 soundings give 0.25, raised to 1.
    const double share = std::max(m_store->soundingCount() * 0.0025, 1.0);
    const long k = static_cast<long>(std::floor(share + 0.5));
    const long index = static_cast<long>(maxima.size()) - k - 1;
    if (index >= 0)
        return { lowest, maxima[static_cast<size_t>(index)] };
    // Too few distinct maxima to leave k out, so the true highest is used.
    return { lowest, highest };
}

} // namespace Tvl::Drelm
