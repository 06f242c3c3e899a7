#pragma once

#include "data/IData.h"

#include <QtGlobal>

#include <vector>

namespace Tvl::Decode {

// One GeoSwath RDF ping record (a 64-byte ping header, then the sample, position, attitude,
// heading, echosounder and sound-velocity blocks) as data items. The last sound velocity is
// kept from ping to ping: it bends the beam angles and is given to the echosounder depths.
class GeoSwathRDFParser
{
public:
    static constexpr qint64 pingHeaderSize = 64;
    static constexpr qint32 recordType = 10585;

    GeoSwathRDFParser();
    GeoSwathRDFParser(
        bool decodePosTimeFromGPS, bool decodeHeave, bool waitForFirstSV, double modelFrequency);

    // Empty, with consumed 0, for a ping whose data or blocks reach past available or whose
    // side byte is not 0 (port) or 1 (starboard).
    std::vector<Data::IData_Ptr> &parsePing(std::vector<Data::IData_Ptr> &items, const char *ping,
        qint64 available, qint64 &consumed, quint32 sourceId);

    double soundVelocity = 0.0;
    bool decodePosTimeFromGPS = true;
    bool decodeHeave = false;
    bool waitForFirstSV = true;
    quint32 sourceId = 0;
    double modelFrequency = 250000.0;

private:
    struct Blocks;

    void decodePositions(std::vector<Data::IData_Ptr> &items, const char *at, int count) const;
    void decodeHeading(std::vector<Data::IData_Ptr> &items, const char *at, int count) const;
    void decodeAttitude(std::vector<Data::IData_Ptr> &items, const char *at, int count) const;
    void decodeHeaveAsDraft(std::vector<Data::IData_Ptr> &items, const char *at, int count) const;
    void decodeSoundVelocity(std::vector<Data::IData_Ptr> &items, const char *at, int count);
    void decodeEchosounder(std::vector<Data::IData_Ptr> &items, const char *at, int count) const;
    void decodeBathymetry(
        std::vector<Data::IData_Ptr> &items, const char *ping, const char *samples) const;
};

} // namespace Tvl::Decode
