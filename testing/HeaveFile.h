#pragma once

#include "decode/files/TvlFileHeader.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstring>

namespace Testing {

// The heave file's public record layout: length, type 10, version, header size, system id at 8,
// time at 10, delayed heave at 18, real-time heave at 22, 42 bytes in all.
inline QByteArray heaveRecord(double time, float delayed, float realTime)
{
    QByteArray r(42, '\0');
    qToLittleEndian<quint32>(42, r.data());
    r[4] = char(10);
    r[5] = char(1);
    r[6] = char(42);
    r[8] = char(3);
    quint64 bits;
    std::memcpy(&bits, &time, 8);
    qToLittleEndian(bits, r.data() + 10);
    quint32 f;
    std::memcpy(&f, &delayed, 4);
    qToLittleEndian(f, r.data() + 18);
    std::memcpy(&f, &realTime, 4);
    qToLittleEndian(f, r.data() + 22);
    return r;
}

// records samples from start, step seconds apart, delayed 0.3 and real-time 0.1.
inline QString writeHeaveFile(const QString &path, double start, int records, double step)
{
    QByteArray bytes;
    Tvl::Decode::TvlFileHeader h;
    h.setProgramVersion();
    Tvl::Decode::TvlFileHeader::encode(Tvl::Decode::TvlFileKind::DelayedHeave, bytes, h);
    for (int i = 0; i < records; ++i)
        bytes += heaveRecord(start + i * step, 0.3f, 0.1f);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

} // namespace Testing
