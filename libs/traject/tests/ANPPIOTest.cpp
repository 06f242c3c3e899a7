#include "traject/ANPPIO.h"
#include "data/traject/Trajectory.h"
#include "traject/AnppPacketState.h"
#include "util/MappedFile.h"

#include "testing/ChangedWhileReadText.h"
#include "testing/ReadCutTrajectory.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstring>

using namespace Tvl::Traject;

namespace {

template <typename T> void put(QByteArray &data, int offset, T value)
{
    std::memcpy(data.data() + offset, &value, sizeof value);
}

QByteArray packet(quint8 id, const QByteArray &data)
{
    QByteArray p(5, '\0');
    p[1] = char(id);
    p[2] = char(data.size());
    const quint16 crc
        = AnppPacketState::crc(reinterpret_cast<const quint8 *>(data.constData()), data.size());
    p[3] = char(crc & 0xFF);
    p[4] = char(crc >> 8);
    return p + data;
}

QByteArray systemState(
    quint32 seconds, double latitude, double longitude, float heading, quint16 filterStatus = 0)
{
    QByteArray d(100, '\0');
    put<quint16>(d, 2, filterStatus);
    put<quint32>(d, 4, seconds);
    put<quint32>(d, 8, 500000);
    put<double>(d, 12, latitude);
    put<double>(d, 20, longitude);
    put<double>(d, 28, 7.25);
    put<float>(d, 72, heading);
    put<float>(d, 88, 0.1f);
    put<float>(d, 92, 0.2f);
    put<float>(d, 96, 0.3f);
    return packet(AnppPacketState::idSystemState, d);
}

QByteArray heave(float point1)
{
    QByteArray d(16, '\0');
    put<float>(d, 0, point1);
    return packet(AnppPacketState::idHeave, d);
}

QString writeFile(const QTemporaryDir &dir, const QByteArray &bytes)
{
    const QString path = dir.filePath("log.anpp");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

} // namespace

TEST(AnppPacketStateTest, CrcIsCcittFalse)
{
    EXPECT_EQ(AnppPacketState::crc(nullptr, 0), 0xFFFF);
    const char *check = "123456789";
    EXPECT_EQ(AnppPacketState::crc(reinterpret_cast<const quint8 *>(check), 9), 0x29B1);

    const QByteArray empty = packet(99, QByteArray());
    EXPECT_EQ(quint8(empty[3]), 0xFF);
    EXPECT_EQ(quint8(empty[4]), 0xFF);
    EXPECT_TRUE(AnppPacketState::isValid(
        reinterpret_cast<const quint8 *>(empty.constData()), empty.size()));
}

TEST(ANPPIOTest, CyclesGiveRecordsWithTheirOwnHeave)
{
    QTemporaryDir dir;
    QByteArray bytes;
    for (quint32 i = 0; i < 5; ++i)
        bytes += systemState(1000 + i, 0.9, 0.05, -0.5f, 0x50) + heave(0.5f + float(i));
    const QString path = writeFile(dir, bytes);

    ANPPIO io;
    const FileInfo info = io.open(path, true);
    ASSERT_TRUE(info.valid);
    EXPECT_EQ(info.sourceFormat, 9);
    EXPECT_EQ(info.fileFormat, 9);
    EXPECT_DOUBLE_EQ(info.startTime, 1000.5);
    EXPECT_DOUBLE_EQ(info.endTime, 1003.5);
    EXPECT_EQ(info.positionCount, 3);

    Trajectory t;
    ASSERT_TRUE(io.read(t, 0.0, 0.0));
    // The last cycle is never closed by a following packet.
    ASSERT_EQ(t.positions.size(), 4u);
    ASSERT_EQ(t.motions.size(), 4u);
    EXPECT_NEAR(t.positions[0].y, 51.56620156177409, 1e-9);
    EXPECT_EQ(t.positions[0].quality, 5);
    EXPECT_FLOAT_EQ(t.positions[0].sigmaX, 0.2f);
    EXPECT_FLOAT_EQ(t.positions[0].sigmaY, 0.1f);
    EXPECT_FLOAT_EQ(t.positions[0].sigmaZ, 0.3f);
    EXPECT_FLOAT_EQ(t.positions[0].z, 7.25f);
    EXPECT_FLOAT_EQ(t.motions[0].heave, 0.5f);
    EXPECT_FLOAT_EQ(t.motions[1].heave, 1.5f);
    EXPECT_NEAR(t.motions[0].heading, 360.0 - 0.5 * 57.29577951308232, 1e-3);
}

TEST(ANPPIOTest, DamagedPacketIsSkippedAndRepeatedTimeListedOnce)
{
    QTemporaryDir dir;
    QByteArray damaged = heave(9.0f);
    damaged[7] = char(damaged[7] ^ 0x55);
    const QByteArray bytes = systemState(2000, 0.9, 0.1, 0.0f) + damaged
        + systemState(2001, 0.9, 0.1, 0.0f) + heave(1.0f) + systemState(2001, 0.9, 0.1, 0.0f)
        + heave(1.0f) + systemState(2002, 0.9, 0.1, 0.0f) + heave(1.0f)
        + systemState(2003, 0.9, 0.1, 0.0f);

    ANPPIO io;
    const FileInfo info = io.open(writeFile(dir, bytes), true);
    ASSERT_TRUE(info.valid);
    // The end scan skips the damaged packet, so its first cycle is 2001.5, met twice and
    // listed once, then 2002.5.
    EXPECT_DOUBLE_EQ(info.endTime, 2002.5);
    Trajectory t;
    ASSERT_TRUE(io.read(t, 0.0, 0.0));
    ASSERT_FALSE(t.motions.empty());
    EXPECT_FLOAT_EQ(t.motions[0].heave, 1.0f);
}

TEST(ANPPIOTest, FileWithoutSecondCycleDoesNotOpen)
{
    QTemporaryDir dir;
    ANPPIO io;
    const FileInfo info = io.open(writeFile(dir, systemState(1, 0.1, 0.1, 0.0f)), true);
    EXPECT_FALSE(info.valid);
    EXPECT_EQ(info.sourceFormat, 0);
}

// Another program cuts a mapped log shorter while it is read: on a page boundary, inside a page
// and inside the last page. The rest of a page cut inside reads as zeros without a fault; no
// record of a packet reaching past the cut is stored, and the read names the file and the
// first packet it did not read instead of answering success.
TEST(ANPPIOTest, AFileCutWhileReadKeepsOnlyWholeCyclesAndIsNamed)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A cycle: the system state (105 bytes), then the heave (21).
    const qint64 cycles = Tvl::Util::MappedFile::defaultThreshold / 126 + 1000;
    QByteArray bytes;
    bytes.reserve(int(cycles * 126));
    for (qint64 i = 0; i < cycles; ++i)
        bytes += systemState(quint32(1000 + i), 0.9, 0.05, 0.5f) + heave(0.5f);
    const qint64 size = bytes.size();
    ASSERT_EQ(size, cycles * 126);
    ASSERT_GT(size % 4096, 100);
    for (const qint64 cut : { qint64(4096) * 1000, qint64(126) * 5000 + 50, size - 10 }) {
        SCOPED_TRACE(cut);
        // By hand: each system state after the first closes a cycle, once it lies before the
        // cut; the first packet reaching past the cut is named.
        qint64 closed = 0;
        qint64 named = -1;
        for (qint64 at = 0; named < 0; at += 126) {
            if (at + 105 > cut)
                named = at;
            else if (at + 126 > cut)
                named = at + 105;
            closed += at > 0 && at + 105 <= cut ? 1 : 0;
        }
        const QString path = writeFile(dir, bytes);
        ANPPIO io;
        const Trajectory t = Tvl::Testing::readCutAtFirstProgress(io, path, cut);
        EXPECT_EQ(qint64(t.positions.size()), closed);
        EXPECT_EQ(qint64(t.motions.size()), closed);
        EXPECT_NEAR(t.positions.back().time - t.positions.front().time, double(closed - 1), 1e-6);
        EXPECT_EQ(io.readError(),
            Tvl::Testing::changedWhileReadText(path, "records", named));
    }
}
