#pragma once

#include "decode/files/PlannedLine.h"
#include "mbecalc/backscatter/BackscatterBuffers.h"
#include "mbecalc/nav/NavManagerCollection.h"
#include "mbecalc/ping/PingRecord.h"
#include "surveyconfig/SurveyConfiguration.h"

#include "data/IData.h"
#include "data/RawDataRouting.h"

#include <QString>

#include <limits>
#include <memory>
#include <vector>

namespace Tvl::Math {
class IGeoTransform;
} // namespace Tvl::Math

namespace Tvl::Util {
class IProgress;
} // namespace Tvl::Util

namespace Tvl::MbeProc {

// What belongs to one raw file while it is processed: its configuration copy, its raw items,
// its navigation and the pings of the current block.
class MbeFile
{
public:
    static constexpr int KindMultibeam = 4;
    static constexpr int KindSingleBeam = 5;
    static constexpr int KindLaser = 9;
    static constexpr int KindBackscatter = 11;
    static constexpr int BlockSize = 4000;

    MbeFile(const SurveyConfig::SurveyConfiguration &configuration, const QString &path, int index);

    // Dropped (false) unless the item belongs to a configured system.
    bool addRawData(const Data::IData_Ptr &item);
    // Sorts the items by time and makes the file's transformation; a pass-through one gets
    // the grid scale factor and convergence of the file's own positions.
    void prepareData();
    bool calculateConvergenceScaleFactor();
    void initNavigation();
    // Every backscatter item of the file, kept for its ping; nothing without a system that
    // delivers its backscatter apart.
    void collectBackscatter();
    // The intensities of the block's pings from their backscatter; the pings without a record
    // found (their system keeps backscatter but none came for them).
    std::vector<const MbeCalc::PingRecord *> applyBackscatter();
    // Keeps only the soundings, in their order.
    void pruneRawData(bool removeOthers, bool removeSoundings);
    // Pings from the first items; those items are consumed. False when relay asked to stop.
    bool createPings(int limit, Util::IProgress &relay);
    bool fillPings(Util::IProgress &relay);
    // Everything read or made for processing goes: items, pings, navigation, transformation.
    void releaseData();

    int soundingCount() const { return multibeamCount + singleBeamCount + laserCount; }
    // One more than full blocks hold, as the soundings are split: 4000 give 2, the last empty.
    static int blockCount(int soundings) { return soundings / BlockSize + 1; }
    QString fileName() const;

    int status = 0;
    SurveyConfig::SurveyConfiguration configuration;
    MbeCalc::NavManagerCollection navigation;
    std::vector<MbeCalc::PingRecord> pings;
    MbeCalc::BackscatterBuffers backscatter;
    std::shared_ptr<Math::IGeoTransform> transformation;
    std::vector<Data::IData_Ptr> rawItems;
    // The file's track line, written first into its result file.
    Decode::PlannedLine line;
    int index = 0;
    QString path;
    int multibeamCount = 0;
    int singleBeamCount = 0;
    int laserCount = 0;
    int backscatterCount = 0;
    double firstTime = std::numeric_limits<double>::max();
    double lastTime = -std::numeric_limits<double>::max();

private:
    static bool isSounding(int kind);

    // The configuration's device and slot look-up, built once for all items.
    Data::RawDataRouting m_routing;
};

} // namespace Tvl::MbeProc
