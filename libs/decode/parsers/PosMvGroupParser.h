#pragma once

#include "decode/parsers/BinaryDecoder.h"
#include "decode/parsers/NMEAParser.h"
#include "decode/parsers/PosMvGroupRecords.h"

#include <QtGlobal>

#include <array>
#include <vector>

namespace Tvl::Decode {

// Cuts a buffer into "$GRP" groups of a POS MV inertial system and keeps the latest
// navigation state they carry: positions, errors and attitude of the vessel and the two
// sensors, the true heave, and a GNSS position from embedded NMEA sentences. Group times
// become UTC once a GNSS status group has given the GPS week and GPS-UTC offset.
class PosMvGroupParser
{
public:
    static constexpr int blockCount = 4;

    PosMvGroupParser();

    void reset();

    // Empty header unless a complete group begins at the first byte.
    PosMvGroupHeader parseHeader(const quint8 *bytes, qint64 available) const;
    // The consecutive groups from the first byte on.
    const std::vector<PosMvGroupHeader> &parseAll(const quint8 *bytes, qint64 length);
    PosMvGroupHeader findLastGroup(const quint8 *bytes, qint64 length) const;
    // True when the group updated the state; unknown ids and groups too short for their
    // fields give false.
    bool parseGroup(const PosMvGroupHeader &header);

    // Index 0 vessel, 1 and 2 sensors, 3 the embedded GNSS position.
    const PosMvPositionBlock &position(int index) const { return m_positions.at(index); }
    const PosMvMotionBlock &motion(int index) const { return m_motions.at(index); }
    const PosMvGnssReference &gnssReference() const { return m_reference; }
    const PosMvTrueHeave &trueHeave() const { return m_trueHeave; }
    const std::vector<PosMvGroupHeader> &groups() const { return m_groups; }

    // Vessel status code of the two general-status words.
    static qint32 statusCode(quint32 w1, quint32 w2);

private:
    double convertedTime(double time1, qint32 time1Type) const;
    void parseNavigation(const PosMvGroupHeader &header, int index, bool withHeave);
    void parseMetrics(const PosMvGroupHeader &header, int index);
    bool parseGnssStatus(const PosMvGroupHeader &header, int index);
    bool parseTrueHeave(const PosMvGroupHeader &header);
    bool parseReceiverData(const PosMvGroupHeader &header);

    std::array<PosMvPositionBlock, blockCount> m_positions;
    std::array<PosMvMotionBlock, blockCount> m_motions;
    PosMvGnssReference m_reference;
    PosMvTrueHeave m_trueHeave;
    std::vector<PosMvGroupHeader> m_groups;
    Util::BinaryDecoder m_binary;
    NMEAParser m_nmea;
};

} // namespace Tvl::Decode
