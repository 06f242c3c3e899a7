#pragma once

#include <QtGlobal>

#include <cstring>

namespace Tvl::Platform::Polaris {

// The kit's records are byte layouts: little-endian and packed.
#pragma pack(push, 1)

// A name as the kit takes it: zero-filled, at most 259 characters and a NUL.
struct SPlsFileName
{
    char text[260];
};
static_assert(sizeof(SPlsFileName) == 260);

struct SoftwareVersionRecord
{
    qint32 fpgaVersion;
    char linuxVersion[260];
    qint32 sblVersion;
    char scadaVersion[260];
    char uiVersion[260];
    char obUiVersion[260];
};
static_assert(sizeof(SoftwareVersionRecord) == 1048);

// The scan region handed to the kit unchanged.
struct ScanRegion
{
    qint32 reserved0;
    float panStart;
    float panStop;
    float panSpeed;
    qint32 reserved1[2];
    float galvoSpeed;
    float galvoStart;
    float galvoStop;
    qint32 pulseRate;
    qint32 attenuator;
};
static_assert(sizeof(ScanRegion) == 44);

// Two texts, each an int32 length and at most 255 characters, at bytes 0 and 260.
struct IpAddressRecord
{
    qint32 firstLength;
    char first[256];
    qint32 secondLength;
    char second[256];
};
static_assert(sizeof(IpAddressRecord) == 520);

// One computed point of a point block.
struct XyzPoint
{
    float x;
    float y;
    float z;
    float value;
    double time;
    quint8 flag;
    quint8 unused[7];
};
static_assert(sizeof(XyzPoint) == 32);

#pragma pack(pop)

// Copies the text into the kit's name buffer, cut to 259 characters.
inline SPlsFileName plsFileName(const char *text)
{
    SPlsFileName name;
    std::memset(name.text, 0, sizeof name.text);
    if (text)
        std::memcpy(name.text, text, strnlen(text, sizeof name.text - 1));
    return name;
}

// The kit's "none yet" value of its unsigned words.
constexpr quint64 allOnes64 = ~quint64(0);
constexpr quint32 allOnes32 = ~quint32(0);

} // namespace Tvl::Platform::Polaris
