#pragma once

#include "lineplanning/MbeLineCoverage.h"

#include <array>

namespace Tvl::Data {
class PingResult;
}
namespace Tvl::SurveyConfig {
class SurveyConfiguration;
}

// What one multibeam system has covered since the last clear.
struct MbeCoverageEntry
{
    int32_t systemId = 0;
    QString systemName;
    double lastFlushTime = 0.0;
    // Transducer, port, starboard: the samples since the last flush.
    std::array<Tvl::Math::PolyLine3D, 3> currentPoints;
    // Transducer, port, starboard: one averaged vertex per flush.
    std::array<Tvl::Math::PolyLine3D, 3> outlines;
};

// Collects the swath of each multibeam system while a recording runs and hands
// it out when the recording stops.
class MbeCoverageContainer
{
public:
    MbeCoverageContainer();
    virtual ~MbeCoverageContainer();

    // One entry per multibeam system; whether the set changed.
    bool setSurveyConfig(const Tvl::SurveyConfig::SurveyConfiguration &configuration);
    void startCollecting(double time, const QString &lineName, const QString &fileName);
    void stopCollecting(double time);
    bool isCollecting() const { return m_collecting; }
    void addPing(const Tvl::Data::PingResult &ping);
    // Pending samples are flushed first; entries without an outline are left out.
    MbeLineCoverage_Ptr takeCoverage(bool clear);
    // Empties the points; the entries stay.
    void clear();

    const std::vector<MbeCoverageEntry> &entries() const { return m_entries; }

private:
    static void flush(MbeCoverageEntry &entry);

    QString m_lineName;
    QString m_fileName;
    std::vector<MbeCoverageEntry> m_entries;
    bool m_collecting = false;
    double m_startTime = 0.0;
    double m_stopTime = 0.0;
};
