#pragma once

#include "decode/files/TvlFileHeader.h"
#include "util/ByteWriter.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

namespace Testing {

// The heave file's public record layout: length, type 10, version, header size, system id at 8,
// time at 10, delayed heave at 18, real-time heave at 22, 42 bytes in all.
inline QByteArray heaveRecord(double time, float delayed, float realTime)
{
    QByteArray r(42, '\0');
    Tvl::Util::ByteWriter writer(r);
    writer.u32(42);
    writer.u8(10);
    writer.u8(1);
    writer.u8(42);
    writer.seek(8);
    writer.u8(3);
    writer.seek(10);
    writer.f64(time);
    writer.f32(delayed);
    writer.f32(realTime);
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
