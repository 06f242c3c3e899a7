#pragma once

#include "decode/files/IRawDataReader.h"
#include "decode/kongsberg/DatagramParser.h"
#include "decode/kongsberg/InstallationInfo.h"
#include "util/MappedFile.h"

#include <map>

namespace Tvl::Decode::KongsbergEM {

// EM series .all files replayed as raw data: pings, attitude, heading and positions as
// items, and a survey configuration from the installation parameters the file recorded.
// Which motion and position systems were active is learnt from the datagrams read.
class RawReaderKongsberg : public IRawDataReader
{
public:
    RawReaderKongsberg();
    ~RawReaderKongsberg() override;

    bool formatFlag(int count) const override;
    int formatCapabilities() const override;
    // True only when the file holds installation parameters, a sound-velocity profile and
    // a sonar serial number.
    bool open(const QString &path) override;
    bool isOpen() const override;
    void close() override;
    bool limitsConfigurationToSeenDevices() const override;
    void readConfiguration(SurveyConfig::SurveyConfiguration_Ptr &configuration,
        const std::set<int> *slotIds) override;
    void rewind() override;
    void readNext(RawReadResult &result) override;
    int progressPercent() const override;

    // The most frequent slot id counted so far (the highest on a tie); 0 without counts.
    int activeMotionSlotId(bool pitchRoll) const;
    int activePositionSlotId() const;

    const InstallationInfo &installation() const { return m_installation; }

    // The datagram length at a file position (byte order from the datagram's model);
    // -1 when fewer than 4 bytes remain.
    static qint64 datagramLengthAt(const char *at, qint64 remaining);

private:
    bool scanInstallation();
    void addAttitude(RawReadResult &result);
    void addHeadings(RawReadResult &result);
    void addPosition(RawReadResult &result);

    Util::MappedFile m_file;
    qint64 m_cursor = 0;
    DatagramParser m_parser;
    InstallationInfo m_installation;
    std::map<int, int> m_pitchRollCounts;
    std::map<int, int> m_headingCounts;
    std::map<int, int> m_positionCounts;
};

} // namespace Tvl::Decode::KongsbergEM
