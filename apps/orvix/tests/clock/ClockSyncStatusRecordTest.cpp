#include "acquisition/items/ClockSyncStatus.h"

#include <gtest/gtest.h>

#include <QtEndian>

#include <cstring>

using Tvl::OrvixShared::ClockSyncStatus;

namespace {

ClockSyncStatus distinctStatus()
{
    ClockSyncStatus status;
    status.firstFlag = true;
    status.windowsSyncInUse = true;
    status.mode = 2;
    status.syncSystemId = -7;
    status.adjustInterval = 20.0;
    status.windowsSyncCount = 0x0102030405060708ULL;
    status.adjustmentCount = 42;
    status.accuracy = 0.0015;
    status.lastCorrection = -0.25;
    status.lastAdjustmentClockTime = 1700000000.125;
    status.lastAdjustmentSeconds = 3600.5;
    status.sampleCount = 9;
    status.lastReferenceTime = 1700000001.75;
    status.lastOffset = 0.003;
    status.lastLocalSeconds = 3601.25;
    return status;
}

double doubleAt(const QByteArray &bytes, int offset)
{
    const quint64 bits = qFromLittleEndian<quint64>(bytes.constData() + offset);
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

} // namespace

TEST(ClockSyncStatusRecordTest, FieldsSitAtTheirOffsetsLittleEndian)
{
    const ClockSyncStatus status = distinctStatus();
    const QByteArray bytes = status.toBytes();
    ASSERT_EQ(bytes.size(), 104);
    const char *data = bytes.constData();

    EXPECT_EQ(bytes.at(0), 1);
    EXPECT_EQ(bytes.at(1), 1);
    EXPECT_EQ(bytes.mid(2, 2), QByteArray(2, '\0'));
    EXPECT_EQ(qFromLittleEndian<qint32>(data + 4), 2);
    EXPECT_EQ(qFromLittleEndian<qint32>(data + 8), -7);
    EXPECT_EQ(bytes.mid(12, 4), QByteArray(4, '\0'));
    EXPECT_EQ(doubleAt(bytes, 16), 20.0);
    // The least significant byte first.
    EXPECT_EQ(bytes.mid(24, 8), QByteArray::fromHex("0807060504030201"));
    EXPECT_EQ(qFromLittleEndian<quint64>(data + 32), 42U);
    EXPECT_EQ(doubleAt(bytes, 40), 0.0015);
    EXPECT_EQ(doubleAt(bytes, 48), -0.25);
    EXPECT_EQ(doubleAt(bytes, 56), 1700000000.125);
    EXPECT_EQ(doubleAt(bytes, 64), 3600.5);
    EXPECT_EQ(qFromLittleEndian<quint64>(data + 72), 9U);
    EXPECT_EQ(doubleAt(bytes, 80), 1700000001.75);
    EXPECT_EQ(doubleAt(bytes, 88), 0.003);
    EXPECT_EQ(doubleAt(bytes, 96), 3601.25);
    EXPECT_EQ(ClockSyncStatus().toBytes(), QByteArray(104, '\0'));
    // 1.0 as a little-endian IEEE double.
    ClockSyncStatus one;
    one.lastLocalSeconds = 1.0;
    EXPECT_EQ(one.toBytes().mid(96), QByteArray::fromHex("000000000000f03f"));
}

TEST(ClockSyncStatusRecordTest, ReadsBackWhatItWrote)
{
    const ClockSyncStatus status = distinctStatus();
    ClockSyncStatus read;
    ASSERT_TRUE(read.fromBytes(status.toBytes()));
    EXPECT_EQ(read, status);

    ClockSyncStatus untouched = status;
    EXPECT_FALSE(untouched.fromBytes(QByteArray(103, '\0')));
    EXPECT_EQ(untouched, status);
}
