#pragma once

#include "data/raw/RawDataMbeBs.h"
#include "decode/decoders/DecoderPacket.h"
#include "decode/decoders/Record7k.h"
#include "decode/decoders/SonarSettings7k.h"

#include <memory>

// The 7k snippet records as backscatter items. Both give null before the first sonar
// settings record, for a record without a time, and for one whose beam table or samples
// would reach past its end.
namespace Tvl::Decode {

// Counts of 16 or 32 bits, converted to decibels of their full scale.
std::shared_ptr<Data::RawDataMbeBs> decodeSnippets7k(const Record7k &record,
    const SonarSettings7k &settings, const SurveyConfig::Devices::DecoderPacket &packet,
    qint32 slot);

// Samples already in decibels.
std::shared_ptr<Data::RawDataMbeBs> decodeCalibratedSnippets7k(const Record7k &record,
    const SonarSettings7k &settings, const SurveyConfig::Devices::DecoderPacket &packet,
    qint32 slot);

} // namespace Tvl::Decode
