#pragma once

#include "math/PolyLine3D.h"

#include <QMetaType>
#include <QString>

#include <memory>
#include <vector>

// The swath of one multibeam system over one recording: the transducer track and
// the outer edges on either side, one averaged vertex per averaging period.
struct MbeLineCoverageEntry
{
    QString systemName;
    int32_t systemId = 0;
    Tvl::Math::PolyLine3D transducer;
    Tvl::Math::PolyLine3D port;
    Tvl::Math::PolyLine3D starboard;
};

// The multibeam coverage of one recording.
struct MbeLineCoverage
{
    QString lineName;
    QString fileName;
    double startTime = 0.0;
    double stopTime = 0.0;
    double averagingPeriod = 2.0;
    std::vector<MbeLineCoverageEntry> entries;
};

using MbeLineCoverage_Ptr = std::shared_ptr<const MbeLineCoverage>;

Q_DECLARE_METATYPE(MbeLineCoverage_Ptr)
