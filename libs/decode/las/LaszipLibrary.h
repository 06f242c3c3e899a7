#pragma once

#include <QString>

#include <cstdint>

namespace Tvl::Decode {

// The point record of the LASzip C interface, as its public documentation lays it out.
struct LaszipPoint
{
    int32_t x;
    int32_t y;
    int32_t z;
    uint16_t intensity;
    uint8_t returns; // return number in bits 0-2, number of returns in bits 3-5
    uint8_t classification; // class in bits 0-4, withheld in bit 7
    int8_t scanAngleRank;
    uint8_t userData;
    uint16_t pointSourceId;
    int16_t extendedScanAngle;
    uint8_t extendedFlags; // point type, scanner channel, classification flags in bits 4-7
    uint8_t extendedClassification;
    uint8_t extendedReturns;
    uint8_t dummy[7];
    double gpsTime;
    uint16_t rgb[4];
    uint8_t wavePacket[29];
    int32_t extraByteCount;
    uint8_t *extraBytes;
};

// The public header block of the LASzip C interface (natural alignment, no signature).
struct LaszipHeader
{
    uint16_t fileSourceId;
    uint16_t globalEncoding;
    uint32_t projectGuid1;
    uint16_t projectGuid2;
    uint16_t projectGuid3;
    char projectGuid4[8];
    uint8_t versionMajor;
    uint8_t versionMinor;
    char systemIdentifier[32];
    char generatingSoftware[32];
    uint16_t fileCreationDay;
    uint16_t fileCreationYear;
    uint16_t headerSize;
    uint32_t offsetToPointData;
    uint32_t numberOfVariableLengthRecords;
    uint8_t pointDataFormat;
    uint16_t pointDataRecordLength;
    uint32_t numberOfPointRecords;
    uint32_t numberOfPointsByReturn[5];
    double scale[3];
    double offset[3];
    double maxX;
    double minX;
    double maxY;
    double minY;
    double maxZ;
    double minZ;
    uint64_t startOfWaveformData;
    uint64_t startOfFirstExtendedVlr;
    uint32_t numberOfExtendedVlrs;
    uint64_t extendedNumberOfPointRecords;
    uint64_t extendedNumberOfPointsByReturn[15];
    uint32_t userDataInHeaderSize;
    uint8_t *userDataInHeader;
    void *vlrs;
    uint32_t userDataAfterHeaderSize;
    uint8_t *userDataAfterHeader;
};

// The entry points of the LASzip C interface, loaded once per process at run time. The
// library is not part of every installation; without it instance() is null.
struct LaszipLibrary
{
    using Handle = void *;

    int (*create)(Handle *) = nullptr;
    int (*destroy)(Handle) = nullptr;
    int (*getError)(Handle, char **) = nullptr;
    int (*getHeaderPointer)(Handle, LaszipHeader **) = nullptr;
    int (*getPointPointer)(Handle, LaszipPoint **) = nullptr;
    int (*setHeader)(Handle, const LaszipHeader *) = nullptr;
    int (*setPoint)(Handle, const LaszipPoint *) = nullptr;
    int (*setCoordinates)(Handle, const double *) = nullptr;
    int (*openWriter)(Handle, const char *, int) = nullptr;
    int (*writePoint)(Handle) = nullptr;
    int (*updateInventory)(Handle) = nullptr;
    int (*closeWriter)(Handle) = nullptr;
    int (*openReader)(Handle, const char *, int *) = nullptr;
    int (*readPoint)(Handle) = nullptr;
    int (*seekPoint)(Handle, int64_t) = nullptr;
    int (*closeReader)(Handle) = nullptr;

    static const LaszipLibrary *instance();
    // The message given whenever the library is needed and missing.
    static QString missingText();
    // The handle's own error text, or the fallback.
    QString errorText(Handle handle, const QString &fallback) const;
};

} // namespace Tvl::Decode
