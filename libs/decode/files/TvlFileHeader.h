#pragma once

#include "decode/files/TvlHeaderSystems.h"

#include <QByteArray>
#include <QString>
#include <QUuid>
#include <QtGlobal>

namespace Tvl::Decode {

// File kinds of the suite's own binary files.
namespace TvlFileKind {
constexpr int Result = 0;
constexpr int Raw = 1;
constexpr int DelayedHeave = 2;
constexpr int Edit = 3;
} // namespace TvlFileKind

// The 256-byte header that starts every own binary file. All values are zero after
// construction; formatVersion 0 marks a header that could not be read.
struct TvlFileHeader
{
    static constexpr int size = 256;
    static constexpr int maxSystems = 6;

    int formatVersion = 0;
    qint64 soundingCount = 0;
    qint64 recordCount = 0;
    double firstTime = 0.0;
    double lastTime = 0.0;
    int value79 = 0;
    int fileCounter = 0;
    int sequenceNumber = 0;
    QUuid sessionId;
    // The recorder's flags word: bit 0 marks the last file of a recording (clear when a
    // split followed it). Other writers leave it 0.
    int value237 = 0;
    int versionMajor = 0;
    int versionMinor = 0;
    int versionPatch = 0;
    int versionBuild = 0;
    TvlHeaderSystems systems;

    void reset() { *this = TvlFileHeader(); }
    // The version of this build of the suite.
    void setProgramVersion();
    // "2026.1.3.7", "2026.1 BETA 7" while the patch is 0, "<Unknown>" while the minor is 0.
    QString versionText() const;

    // Replaces out with the 256 header bytes for a file of that kind (0..3); other kinds get
    // a zero tag and version.
    static void encode(int kind, QByteArray &out, const TvlFileHeader &header);
    // The all-zero header unless at least 256 bytes are given and byte 12 is 1.
    static TvlFileHeader decode(const char *data, qint64 size);
    // Tag and format version of a file kind; empty and 0 for an unknown kind.
    static QByteArray tagOf(int kind);
    static int formatVersionOf(int kind);
};

} // namespace Tvl::Decode
