#pragma once

#include <QString>
#include <QtGlobal>

namespace Tvl::Decode {

// What the readers use of a LAS (or LAZ) public header block, versions 1.0 to 1.4.
struct LasHeader
{
    static constexpr int minimumSize = 227;

    quint16 globalEncoding = 0;
    quint8 versionMajor = 0;
    quint8 versionMinor = 0;
    quint16 headerSize = 0;
    quint32 pointDataOffset = 0;
    int pointFormat = 0; // without the compression bits
    bool compressed = false; // LAZ marks the point format with bit 7
    quint16 pointRecordLength = 0;
    quint64 pointCount = 0; // the 64-bit count, else the legacy 32-bit one
    double scale[3] = { 1.0, 1.0, 1.0 };
    double offset[3] = { 0.0, 0.0, 0.0 };

    // False, with the reason, for a block that is too short, not "LASF" or inconsistent.
    bool read(const char *data, qint64 size, QString &error);
    // The fewest bytes a point record of the format holds; 0 for an unknown format.
    static int minimumRecordLength(int pointFormat);
    // Adjusted standard GPS time (global encoding bit 0) on a format that carries times.
    bool usesGpsTimeSegmenting() const;
};

// Ping flags of a LAS ping: intensity and classification, and colour where the format has it.
int lasPointFlags(int pointFormat);
bool lasHasColour(int pointFormat);
// Adjusted standard GPS time to seconds since 1970 UTC, with the leap seconds of that time.
double lasGpsTimeToUnixSeconds(double adjustedGpsTime);

} // namespace Tvl::Decode
