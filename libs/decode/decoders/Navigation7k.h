#pragma once

#include "data/raw/RawDataAux.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "decode/decoders/DecoderPacket.h"
#include "decode/decoders/NavigationRecord7k.h"
#include "decode/decoders/Record7k.h"

#include <memory>
#include <vector>

// The 7k records of positions, attitude and pan and tilt. Position and attitude items take
// the record type as their slot; a record too short for what it says it holds gives no item.
namespace Tvl::Decode {

// The accuracies of the stored navigation record, once there is one, become the errors.
std::shared_ptr<Data::RawDataPos> decodePosition7k(const Record7k &record,
    const NavigationRecord7k &navigation, const SurveyConfig::Devices::DecoderPacket &packet);

// Roll, pitch and heave.
std::shared_ptr<Data::RawDataMotion> decodeRollPitchHeave7k(
    const Record7k &record, const SurveyConfig::Devices::DecoderPacket &packet);

std::shared_ptr<Data::RawDataMotion> decodeHeading7k(
    const Record7k &record, const SurveyConfig::Devices::DecoderPacket &packet);

// One item per entry, each at the record's time plus its offset.
std::vector<std::shared_ptr<Data::RawDataMotion>> decodeAttitude7k(
    const Record7k &record, const SurveyConfig::Devices::DecoderPacket &packet);

std::shared_ptr<Data::RawDataAux> decodePanTilt7k(
    const Record7k &record, const SurveyConfig::Devices::DecoderPacket &packet, qint32 slot);

} // namespace Tvl::Decode
