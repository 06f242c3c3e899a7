#pragma once

#include "decode/kongsberg/DatagramParser.h"
#include "decode/kongsberg/KongsbergFileReader.h"

#include <map>

namespace Tvl::Decode::KongsbergEM {

// EM series .all files replayed as raw data: pings, attitude, heading and positions as
// items, and a survey configuration from the installation parameters the file recorded.
// Which motion and position systems were active is learnt from the datagrams read.
class RawReaderKongsberg : public KongsbergFileReader
{
public:
    RawReaderKongsberg();
    ~RawReaderKongsberg() override;

    void readConfiguration(SurveyConfig::SurveyConfiguration_Ptr &configuration,
        const std::set<int> *slotIds) override;
    void readNext(RawReadResult &result) override;

    // The most frequent slot id counted so far (the highest on a tie); 0 without counts.
    int activeMotionSlotId(bool pitchRoll) const;
    int activePositionSlotId() const;

    // The datagram length at a file position (byte order from the datagram's model);
    // -1 when fewer than 4 bytes remain.
    static qint64 datagramLengthAt(const char *at, qint64 remaining);

private:
    bool scanInstallation() override;
    void addAttitude(RawReadResult &result);
    void addHeadings(RawReadResult &result);
    void addPosition(RawReadResult &result);

    DatagramParser m_parser;
    std::map<int, int> m_pitchRollCounts;
    std::map<int, int> m_headingCounts;
    std::map<int, int> m_positionCounts;
};

} // namespace Tvl::Decode::KongsbergEM
