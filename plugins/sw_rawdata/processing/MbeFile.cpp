#include "MbeFile.h"

#include "data/IRawData.h"
#include "math/IGeoTransform.h"
#include "mbecalc/engine/FootprintCalculator.h"
#include "mbecalc/engine/PingNavigator.h"
#include "mbecalc/nav/NavManager.h"
#include "util/IProgress.h"

#include <QFileInfo>

#include <algorithm>

namespace Tvl::MbeProc {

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
    if (!raw || raw->assignSystem(m_routing) != 1)
        return false;
    const double time = item->getTime();
    firstTime = std::min(firstTime, time);
    lastTime = std::max(lastTime, time);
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
    std::stable_sort(rawItems.begin(), rawItems.end(),
        [](const Data::IData_Ptr &a, const Data::IData_Ptr &b) {
            return a->getTime() < b->getTime();
        });
    transformation = configuration.geodeticSettings.createGeoTransform();
}

void MbeFile::initNavigation()
{
    navigation.init(configuration, transformation, false);
    for (const Data::IData_Ptr &item : rawItems) {
        if (!isSounding(item->getKind()))
            navigation.addData(item);
    }
    // Everything is in the buffers: derive it all, nothing is pruned by age.
    for (auto &entry : navigation.entries())
        entry.manager->update(std::numeric_limits<double>::max());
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
    const int n = std::min<int>(limit, static_cast<int>(rawItems.size()));
    pings.clear();
    pings.resize(n);
    MbeCalc::FootprintCalculator calculator(configuration);
    bool stopped = false;
    int made = 0;
    for (int j = 0; j < n && !stopped; ++j) {
        calculator.calculate(pings[j], *rawItems[j]);
        made = j + 1;
        stopped = relay.setProgress((100 * j) / n);
    }
    pings.resize(made);
    rawItems.erase(rawItems.begin(), rawItems.begin() + made);
    return !stopped;
}

bool MbeFile::fillPings(Util::IProgress &relay)
{
    MbeCalc::PingNavigator navigator(configuration, navigation);
    for (MbeCalc::PingRecord &ping : pings) {
        navigator.attachNavigation(ping);
        if (relay.setProgress(0))
            return false;
    }
    return true;
}

void MbeFile::releaseData()
{
    for (auto &entry : navigation.entries())
        entry.manager->reset(true);
    rawItems.clear();
    rawItems.shrink_to_fit();
    pings.clear();
    pings.shrink_to_fit();
    firstTime = std::numeric_limits<double>::max();
    lastTime = -std::numeric_limits<double>::max();
}

QString MbeFile::fileName() const
{
    return QFileInfo(path).fileName();
}

} // namespace Tvl::MbeProc
