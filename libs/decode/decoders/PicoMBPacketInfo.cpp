#include "decode/decoders/PicoMBPacketInfo.h"

#include "decode/decoders/PicoMBMessage.h"
#include "util/ByteReader.h"

namespace Tvl::Decode {

bool picoMBSoundVelocity(const char *bytes, qint64 count, double &soundVelocity, qint32 &model)
{
    if (!bytes || count < 4) {
        return false;
    }
    Util::ByteReader reader(bytes, count, QSysInfo::LittleEndian);
    // The size check counts the beams in 64 bits, so no beam count passes a short packet.
    if (reader.u32() != PicoMBMessage::bathymetry || !PicoMBMessage::hasFullSize(bytes, count)) {
        return false;
    }
    reader.seek(6);
    const quint16 modelNumber = reader.u16();
    reader.seek(16);
    const float velocity = reader.f32();
    if (!reader.ok()) {
        return false;
    }
    soundVelocity = velocity;
    model = modelNumber;
    return true;
}

PicoMBStatus picoMBStatus(const char *bytes, qint64 count)
{
    PicoMBStatus status;
    const PicoMBMessage::UnitStatus unit = PicoMBMessage::readUnitStatus(bytes, count);
    if (!unit.valid) {
        return status;
    }
    status.valid = true;
    status.model = unit.word70;
    status.firmware = static_cast<qint32>(unit.word68);
    status.array1Temp = static_cast<qint8>(unit.bytes80[0]);
    status.array2Temp = static_cast<qint8>(unit.bytes80[1]);
    status.topsideTemp = static_cast<qint8>(unit.bytes80[2]);
    for (const quint32 word : unit.words) {
        status.registerWords.append(word);
    }
    return status;
}

} // namespace Tvl::Decode
