#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace Tvl::Data {
class PingResult;
} // namespace Tvl::Data

namespace Tvl::Decode {

constexpr int tvlPingHeaderSize = 94;
constexpr int tvlPingBeamSize = 21;
constexpr int tvlPingBlockHeaderSize = 18;
constexpr int tvlLineHeaderSize = 312;
constexpr int tvlLineVertexSize = 48;
constexpr int tvlLineNameLength = 100; // UTF-16 code units
constexpr int tvlFixRecordSize = 128;
constexpr int tvlVehiclePosRecordSize = 110;

// Ping flags that announce optional per-beam blocks, in the order the blocks are stored.
constexpr quint16 tvlPingIntensityFlag = 0x20;
constexpr quint16 tvlPingValue16Flag = 0x40;
constexpr quint16 tvlPingValue32Flag = 0x200;
constexpr quint16 tvlPingUncertaintyFlag = 0x100;

// Beam flag telling that the beam's own vertical correction is stored with it.
constexpr quint8 tvlBeamCorrectionFlag = 0x10;

// Length of the ping record that encodes this ping.
qint64 pingRecordLength(const Data::PingResult &ping);

// The fields of a fix result in the order of its stream form.
struct TvlFixRecord
{
    qint32 fixFlags = 0;
    double timeTag = 0.0;
    double time = 0.0;
    double actualInterval = 0.0;
    double timeToNext = 0.0;
    qint32 fixValue = 0;
    qint32 fixNumber = 0;
    double easting = 0.0;
    double northing = 0.0;
    double height = 0.0;
    qint32 fixValue2 = 0;
};

// The fields of a vehicle position that its record keeps, with its reference offset.
struct TvlVehiclePosRecord
{
    qint32 vehicleId = 0;
    qint32 computationId = 0;
    double time = 0.0;
    double computeTime = 0.0;
    double scaleFactor = 1.0;
    double scaleFactorX = 1.0;
    double scaleFactorY = 1.0;
    double gridConvergence = 0.0;
    qint32 status = 0;
    double courseOverGround = 0.0;
    double speedOverGround = 0.0;
    double gpsTide = 0.0;
    double gpsTideWindow = 0.0;
    double pitch = 0.0;
    double roll = 0.0;
    double gridHeading = 0.0;
    double heave = 0.0;
    bool hasReference = false;
    qint32 referenceId = 0; // 0: no reference entry
    double referenceEasting = 0.0;
    double referenceNorthing = 0.0;
    double referenceHeight = 0.0;
    double referenceHeightWL = 0.0;
};

// Replace out with the 128-byte fix record.
void encodeFixRecord(QByteArray &out, const TvlFixRecord &fix);
// The stored length of a fix record, 0 for fewer than 128 bytes or another type; the
// record is reset first.
int decodeFixRecord(TvlFixRecord &fix, const char *data, qint64 size);
// Replace out with the 110-byte vehicle-position record.
void encodeVehiclePosRecord(QByteArray &out, const TvlVehiclePosRecord &position);
// The stored length of a vehicle-position record, 0 for fewer than 110 bytes or another
// type; the record is reset first and filled only from version 1. The scale factors are
// written but not read back.
int decodeVehiclePosRecord(TvlVehiclePosRecord &position, const char *data, qint64 size);

} // namespace Tvl::Decode
