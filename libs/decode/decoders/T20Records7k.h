#pragma once

#include "data/raw/RawDataSbe.h"
#include "decode/decoders/DecoderPacket.h"
#include "decode/decoders/Record7k.h"
#include "decode/decoders/T20Header7k.h"

#include <QtGlobal>

#include <map>
#include <memory>
#include <vector>

// The echosounder records carried in 7k framing: samples and bathymetry, each read against
// the header record of its system and ping.
namespace Tvl::Decode {

// Keyed by system enumerator.
using T20Headers7k = std::map<quint16, T20Header7k>;

// The sample series of one ping, as the record gives it.
struct T20Trace7k
{
    quint32 pingNumber = 0;
    float soundVelocity = 0.0f;
    float sampleRate = 0.0f;
    qint32 firstSample = 0;
    // 1 signed 8-bit, 3 unsigned 16-bit, 7 unsigned 32-bit; 0 for another width, whose
    // samples are all 0.
    qint32 sampleEncoding = 0;
    std::vector<float> samples;
};

// The header stored for the record's system when it belongs to the same ping; otherwise
// null, with a debug line naming the record type.
const T20Header7k *matchingT20Header7k(
    const T20Headers7k &headers, const Record7k &record, quint32 pingNumber);

// False for a record whose samples would reach past its end.
bool readT20Trace7k(const Record7k &record, T20Trace7k &trace);

// The trace with the header it belongs to, or null without a matching header (see above)
// or for a record that does not hold its samples.
const T20Header7k *decodeT20Trace7k(
    const Record7k &record, const T20Headers7k &headers, T20Trace7k &trace);

// The sounding of the last detection flagged as the bottom; null without a matching
// header or for a record whose detections would reach past its end.
std::shared_ptr<Data::RawDataSbe> decodeT20Bathymetry7k(const Record7k &record,
    const T20Headers7k &headers, const SurveyConfig::Devices::DecoderPacket &packet);

} // namespace Tvl::Decode
