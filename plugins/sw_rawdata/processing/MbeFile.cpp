/*
 * Takes one raw file from decoded items to pings, with rawItems as the store that the steps share.
 * addRawData fills it, prepareData sorts it and makes the transformation, then initNavigation and
 * collectBackscatter draw on the items that pruneRawData drops afterwards. From then on
 * createPings takes one block of soundings at a time off the front, fillPings attaches the
 * navigation and applyBackscatter the intensities. The order matters, because each step relies on
 * what the one before it left in the members.
 */
#include "processing/MbeFile.h"

#include "processing/ConvergenceScaleFactor.h"

#include "data/IRawData.h"
#include "data/raw/RawDataPos.h"
#include "math/GeoTransformDummy.h"
#include "math/IGeoTransform.h"
#include "mbecalc/backscatter/BackscatterIntensities.h"
#include "mbecalc/engine/FootprintCalculator.h"
#include "mbecalc/engine/PingNavigator.h"
#include "mbecalc/nav/NavManager.h"
#include "surveyconfig/SurveyConfigurationUtils.h"
#include "surveyconfig/systems/SystemObservations.h"
#include "surveyconfig/systems/SystemPositioning.h"
#include "util/IProgress.h"
#include "util/log/ProcessLog.h"

#include <QFileInfo>

#include <algorithm>

namespace Tvl::MbeProc {

// m_routing is built from the member copy, which is declared before it and so already exists.
// Systems have to be in the configuration before this point for their items to be routed.
MbeFile::MbeFile(
    const SurveyConfig::SurveyConfiguration &configurationIn, const QString &pathIn, int indexIn)
    : configuration(configurationIn)
    , index(indexIn)
    , path(pathIn)
    , m_routing(configuration.getRawDataKindsBySystem())
{
}

bool MbeFile::isSounding(int kind)
{
    return kind == KindMultibeam || kind == KindSingleBeam || kind == KindLaser;
}

bool MbeFile::addRawData(const Data::IData_Ptr &item)
{
    auto raw = std::dynamic_pointer_cast<Data::IRawData>(item);
    // Tested before any time or count changes, so a dropped item leaves no trace in the file's
    // time span.
    if (!raw || raw->assignSystem(m_routing) != 1)
        return false;
    const double time = item->getTime();
    // The limits start inverted, so the first item sets both. A file without items keeps lastTime
    // below firstTime, which mergeTrajectory tests.
    firstTime = std::min(firstTime, time);
    lastTime = std::max(lastTime, time);
    // These are totals for the whole file: pruning and consuming items does not lower them, so the
    // block count can still be taken from them later.
    switch (item->getKind()) {
    case KindMultibeam: ++multibeamCount; break;
    case KindSingleBeam: ++singleBeamCount; break;
    case KindLaser: ++laserCount; break;
    case KindBackscatter: ++backscatterCount; break;
    default: break;
    }
    rawItems.push_back(item);
    return true;
}

void MbeFile::prepareData()
{
    // Merged trajectory records stand behind the file's own items until this sort. Items of equal
    // time keep the order in which they were added.
    std::stable_sort(rawItems.begin(), rawItems.end(),
        [](const Data::IData_Ptr &a, const Data::IData_Ptr &b) {
            return a->getTime() < b->getTime();
        });
    transformation = configuration.geodeticSettings.createGeoTransform();
    calculateConvergenceScaleFactor();
}

bool MbeFile::calculateConvergenceScaleFactor()
{
    // Only a pass-through transformation takes the values. With another one, or none, the cast
    // gives null and there is nothing to do.
    auto *passThrough = dynamic_cast<Math::GeoTransformDummy *>(transformation.get());
    if (!passThrough)
        return true;
    const auto positionsOf = [this](const SurveyConfig::SystemPositioning &system) {
        ConvergenceScaleFactor::System out;
        out.geographic = system.getCoordinateMode() == 1;
        // Needs the position items, so it has to run before pruneRawData removes them.
        for (const Data::IData_Ptr &item : rawItems) {
            const auto *position = dynamic_cast<const Data::RawDataPos *>(item.get());
            if (!position || position->getSource().first != system.getId())
                continue;
            ConvergenceScaleFactor::Position p;
            p.time = position->getTime();
            p.x = out.geographic ? position->getLongitude() : position->getX();
            p.y = out.geographic ? position->getLatitude() : position->getY();
            p.mode = position->getPositionMode();
            out.positions.push_back(p);
        }
        return out;
    };
    std::vector<ConvergenceScaleFactor::Group> groups;
    // Only groups with one geographic and one grid end can give values.
    SurveyConfig::SurveyConfigurationUtils utils(configuration);
    for (const auto &group : utils.getPositioningGroups(true)) {
        if (group.isEmpty())
            continue;
        // A group of one system appears at both ends; in a group of three the middle one is not
        // used.
        groups.push_back({ positionsOf(*group.first()), positionsOf(*group.last()) });
    }
    QString line;
    bool isError = false;
    const bool result = ConvergenceScaleFactor::apply(groups, *passThrough, line, isError);
    if (isError)
        Util::ProcessLog::error(line);
    else
        Util::ProcessLog::info(line);
    return result;
}

void MbeFile::initNavigation()
{
    // Takes the transformation, so prepareData must have run.
    navigation.init(configuration, transformation, false);
    for (const Data::IData_Ptr &item : rawItems) {
        if (!isSounding(item->getKind()))
            navigation.addData(item);
    }
    // Everything is in the buffers: derive it all, nothing is pruned by age.
    for (auto &entry : navigation.entries())
        entry.manager->update(std::numeric_limits<double>::max());
}

void MbeFile::collectBackscatter()
{
    // The whole file's records wait for their pings, so the rings hold them all.
    backscatter.rebuild(configuration, std::max(backscatterCount, 0));
    if (backscatter.empty())
        return;
    for (const Data::IData_Ptr &item : rawItems) {
        if (item->getKind() == KindBackscatter)
            backscatter.add(item);
    }
}

std::vector<const MbeCalc::PingRecord *> MbeFile::applyBackscatter()
{
    std::vector<const MbeCalc::PingRecord *> missing;
    for (MbeCalc::PingRecord &ping : pings) {
        const auto *system = configuration.getObservationSystem(ping.observationId);
        const MbeCalc::BackscatterMatch match = backscatter.find(system ? system->getId() : 0,
            static_cast<std::int32_t>(ping.pingNumber), ping.pingTime());
        // No buffer means that this system's backscatter is not kept apart, so the ping is not
        // reported. A buffer without a matching record is.
        if (!match.bufferFound)
            continue;
        if (!match.item) {
            // Points into pings, so the result holds only until the next createPings or
            // releaseData.
            missing.push_back(&ping);
            continue;
        }
        MbeCalc::applyBackscatterIntensities(ping, match.item->item.get());
    }
    return missing;
}

void MbeFile::pruneRawData(bool removeOthers, bool removeSoundings)
{
    rawItems.erase(std::remove_if(rawItems.begin(), rawItems.end(),
                       [&](const Data::IData_Ptr &item) {
                           return isSounding(item->getKind()) ? removeSoundings : removeOthers;
                       }),
        rawItems.end());
}

bool MbeFile::createPings(int limit, Util::IProgress &relay)
{
    // 9000 soundings give blocks of 4000, 4000 and 1000. With nothing left n is 0 and the loop
    // with its division by n is not entered.
    const int n = std::min<int>(limit, static_cast<int>(rawItems.size()));
    pings.clear();
    pings.resize(n);
    MbeCalc::FootprintCalculator calculator(configuration);
    bool stopped = false;
    int made = 0;
    for (int j = 0; j < n && !stopped; ++j) {
        calculator.calculate(pings[j], *rawItems[j]);
        // Counted before the stop is looked at, so the ping just made is kept and its item
        // consumed.
        made = j + 1;
        stopped = relay.setProgress((100 * j) / n);
    }
    pings.resize(made);
    // The next block again starts at index 0.
    rawItems.erase(rawItems.begin(), rawItems.begin() + made);
    return !stopped;
}

bool MbeFile::fillPings(Util::IProgress &relay)
{
    MbeCalc::PingNavigator navigator(configuration, navigation);
    for (MbeCalc::PingRecord &ping : pings) {
        navigator.attachNavigation(ping);
        // On a stop, the pings after this one stay without navigation.
        if (relay.setProgress(0))
            return false;
    }
    return true;
}

void MbeFile::releaseData()
{
    // The managers and the transformation (its GDAL/PROJ objects) go with the data: the file
    // stays listed until the session ends, long after it was processed.
    navigation.clear();
    transformation.reset();
    rawItems.clear();
    rawItems.shrink_to_fit();
    pings.clear();
    pings.shrink_to_fit();
    firstTime = std::numeric_limits<double>::max();
    lastTime = -std::numeric_limits<double>::max();
    backscatter = MbeCalc::BackscatterBuffers();
}

QString MbeFile::fileName() const
{
    return QFileInfo(path).fileName();
}

} // namespace Tvl::MbeProc
