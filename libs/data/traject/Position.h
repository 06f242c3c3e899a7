#pragma once

#include <QtGlobal>

namespace Tvl::Traject {

// One trajectory position. The stored coordinates stay as the source gave them; edits go
// into the corrections, so the corrected position is (x + dx, y + dy, z + dz).
struct Position
{
    static constexpr quint32 FlagAccepted = 0x1;
    static constexpr quint32 FlagEdited = 0x2;
    static constexpr quint32 FlagAdded = 0x4;
    static constexpr quint32 FlagSectionStart = 0x10;
    static constexpr quint32 FlagSectionEnd = 0x20;
    static constexpr quint32 FlagEditedOther = 0x200;
    static constexpr quint32 EditMask = FlagEdited | FlagEditedOther;

    qint16 fileNumber = 0; // key into the file-name table, 0 when none
    qint16 section = 0;
    qint16 quality = 0;
    qint16 rejectCode = 0;
    quint32 flags = 0;
    double time = 0.0;
    double x = 0.0; // easting, or longitude in degrees
    double y = 0.0; // northing, or latitude in degrees
    double dx = 0.0;
    double dy = 0.0;
    float z = 0.0f;
    float dz = 0.0f;
    float secondHeight = 0.0f;
    float extra1 = 0.0f;
    float extra2 = 0.0f;
    float extra3 = 0.0f;
    float extra4 = 0.0f;
    float extra5 = 0.0f;
    float sigmaX = 0.0f;
    float sigmaY = 0.0f;
    float sigmaZ = 0.0f;

    // A position takes part in processing when the user accepted it or nothing rejected it:
    // an accept keeps the rejection code, so the code alone does not decide.
    bool isUsable() const { return (flags & FlagAccepted) != 0 || rejectCode == 0; }
};

} // namespace Tvl::Traject
