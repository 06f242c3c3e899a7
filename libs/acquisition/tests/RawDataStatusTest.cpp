/*
 * Fixes the byte layout of a status item and how it reads that layout back. Sample objects are
 * written through StreamBytes and compared with hex texts, or written and read again and compared
 * field by field. The hex text with counters also serves as raw material for damaged streams:
 * tests overwrite its version or a count, or cut its end, and expect the read to fail. A change to
 * the stream form therefore has to be matched in both hex texts and in the byte offsets used
 * below.
 */
#include "StreamBytes.h"

#include "acquisition/items/RawDataStatus.h"

#include <gtest/gtest.h>

using Tvl::OrvixShared::ClockSyncStatus;
using Tvl::OrvixShared::RawDataCounter;
using Tvl::OrvixShared::RawDataStatus;

namespace {

// Sets nine of the ten streamed clock values. The remaining one is the flag written first, which
// stays false, so the clock block begins with 00 and then 01 for windowsSyncInUse.
ClockSyncStatus sampleClock()
{
    ClockSyncStatus clock;
    clock.windowsSyncInUse = true;
    clock.mode = 3;
    clock.adjustInterval = 60.0;
    clock.windowsSyncCount = 5;
    clock.adjustmentCount = 7;
    clock.accuracy = 0.002;
    clock.lastCorrection = -0.5;
    clock.lastAdjustmentClockTime = 1.6e9;
    clock.lastAdjustmentSeconds = 12345.75;
    return clock;
}

// Arguments follow the order in which a counter is streamed: a 4-byte id and six 8-byte values, 52
// bytes in all.
RawDataCounter counter(qint32 id, double lastTime, qint64 total, qint64 count,
    double windowStartTime, qint64 windowStartTotal, qint64 windowStartCount)
{
    RawDataCounter c;
    c.id = id;
    c.lastTime = lastTime;
    c.total = total;
    c.count = count;
    c.windowStartTime = windowStartTime;
    c.windowStartTotal = windowStartTotal;
    c.windowStartCount = windowStartCount;
    return c;
}

// version, online, time, no device counters, no systems, the ten clock values
const char *const emptyStatusBytes = "00000001 01 4059100000000000 00000000 00000000"
                                     " 00 01 00000003 404e000000000000 0000000000000005"
                                     " 0000000000000007 3f60624dd2f1a9fc bfe0000000000000"
                                     " 41d7d78400000000 40c81ce000000000";

// Device 7 with its counter; system 12 with one counter of kind 1; a zero clock.
const char *const countedStatusBytes
    = "00000001 00 0000000000000000"
      " 00000001 00000007 4025000000000000 000000000000012c 0000000000000003"
      " 4014000000000000 0000000000000064 0000000000000001"
      " 00000001 0000000c 00000001 00000001 00000000 4026000000000000 0000000000000002"
      " 0000000000000002 0000000000000000 0000000000000000 0000000000000000"
      " 00 00 00000000 0000000000000000 0000000000000000 0000000000000000 0000000000000000"
      " 0000000000000000 0000000000000000 0000000000000000";

// Must stay in step with countedStatusBytes. For the device, the 7 appears once in the stream, as
// map key and counter id together; the system counter has its system and kind written ahead of its
// own id, 0.
RawDataStatus countedStatus()
{
    RawDataStatus status;
    status.deviceCounters[7] = counter(7, 10.5, 300, 3, 5.0, 100, 1);
    status.systemCounters[12][1] = counter(0, 11.0, 2, 2, 0.0, 0, 0);
    return status;
}

} // namespace

TEST(RawDataStatusTest, WithoutDevicesWritesHeaderTwoZeroCountsAndTheClockBlock)
{
    RawDataStatus status;
    status.online = true;
    status.time = 100.25;
    status.clockStatus = sampleClock();
    bool ok = false;
    const QByteArray bytes = StreamBytes::written(status, &ok);
    EXPECT_TRUE(ok);
    // 4 version + 1 online + 8 time + 4 + 4 for the zero counts + 62 for the clock block (two
    // flags, one 4-byte mode, seven 8-byte values) = 83.
    EXPECT_EQ(bytes.size(), 83);
    EXPECT_EQ(bytes, StreamBytes::hex(emptyStatusBytes));
}

TEST(RawDataStatusTest, CountersByFieldTable)
{
    EXPECT_EQ(StreamBytes::written(countedStatus()), StreamBytes::hex(countedStatusBytes));
}

TEST(RawDataStatusTest, RoundTripKeepsCountersAndTheTenClockValues)
{
    RawDataStatus status = countedStatus();
    status.online = true;
    status.time = 1.7e9;
    // The second device, the second kind under system 12 and the second system make each loop of
    // the nested maps run more than once. Device ids equal their map keys here, since the stream
    // has room for only one of the two and a differing id could not compare equal.
    status.deviceCounters[3] = counter(3, 9.0, 1000, 10, 4.0, 500, 5);
    status.systemCounters[12][4] = counter(0, 12.0, 20, 20, 6.0, 10, 10);
    status.systemCounters[40][2] = counter(0, 13.0, 1, 1, 0.0, 0, 0);
    status.clockStatus = sampleClock();

    RawDataStatus read;
    ASSERT_TRUE(StreamBytes::read(read, StreamBytes::written(status)));
    EXPECT_EQ(read.getKind(), 502);
    EXPECT_EQ(read.getTime(), 1.7e9);
    EXPECT_TRUE(read.online);
    EXPECT_EQ(read.deviceCounters, status.deviceCounters);
    EXPECT_EQ(read.systemCounters, status.systemCounters);
    EXPECT_EQ(read.clockStatus, status.clockStatus);
}

TEST(RawDataStatusTest, DeviceCountersKeepTheirDeviceIdEvenWithAZeroCounterId)
{
    RawDataStatus status;
    // Both counters have id 0. If the writer streamed that id instead of the map key, the two
    // entries would come back under one key and one of them would be lost.
    status.deviceCounters[7] = counter(0, 10.5, 300, 3, 5.0, 100, 1);
    status.deviceCounters[9] = counter(0, 11.5, 30, 1, 0.0, 0, 0);
    RawDataStatus read;
    ASSERT_TRUE(StreamBytes::read(read, StreamBytes::written(status)));
    ASSERT_EQ(read.deviceCounters.size(), 2u);
    EXPECT_EQ(read.deviceCounters.at(7).total, 300);
    EXPECT_EQ(read.deviceCounters.at(9).total, 30);
}

TEST(RawDataStatusTest, ClockValuesOutsideTheStreamFormStayAtHome)
{
    RawDataStatus status;
    status.clockStatus = sampleClock();
    // These three values are not part of the clock block, so a fresh status keeps its defaults for
    // them after reading, while adjustmentCount shows that the streamed part did arrive.
    status.clockStatus.syncSystemId = 42;
    status.clockStatus.sampleCount = 99;
    status.clockStatus.lastOffset = 0.25;
    RawDataStatus read;
    ASSERT_TRUE(StreamBytes::read(read, StreamBytes::written(status)));
    EXPECT_EQ(read.clockStatus.syncSystemId, 0);
    EXPECT_EQ(read.clockStatus.sampleCount, 0u);
    EXPECT_EQ(read.clockStatus.lastOffset, 0.0);
    EXPECT_EQ(read.clockStatus.adjustmentCount, 7u);
}

TEST(RawDataStatusTest, WrongVersionIsRefusedAndLeavesTheStatusCleared)
{
    for (qint32 version : { 0, 2, 3 }) {
        QByteArray bytes = StreamBytes::hex(countedStatusBytes);
        bytes.replace(0, 4, StreamBytes::int32(version));
        // Starts filled, so that the empty maps afterwards prove the refused read cleared the old
        // counters and did not just leave a new object empty.
        RawDataStatus status = countedStatus();
        EXPECT_FALSE(StreamBytes::read(status, bytes)) << version;
        EXPECT_TRUE(status.deviceCounters.empty()) << version;
        EXPECT_TRUE(status.systemCounters.empty()) << version;
    }
}

TEST(RawDataStatusTest, CountsLargerThanTheRemainingBytesAreRefused)
{
    // Byte offsets of the device count, the system count and the kind count.
    struct Case
    {
        int offset;
        qint32 count;
    };
    // Offset 13 follows version, online and time; 69 = 13 + 4 + 52; 77 skips the system count and
    // the system id. The stream has 199 bytes. Four device counters need 4 * 52 = 208 bytes where
    // 182 remain, and three kinds need 3 * 56 = 168 where 118 remain, so these are the smallest
    // counts that cannot fit. The huge and negative counts must not lead to a huge allocation or a
    // skipped loop that passes as success.
    const Case cases[]
        = { { 13, 4 }, { 13, 0x7fffffff }, { 13, -1 }, { 69, 0x7fffffff }, { 77, 3 }, { 77, -5 } };
    for (const Case &c : cases) {
        QByteArray bytes = StreamBytes::hex(countedStatusBytes);
        bytes.replace(c.offset, 4, StreamBytes::int32(c.count));
        RawDataStatus status;
        QDataStream::Status streamStatus = QDataStream::Ok;
        EXPECT_FALSE(StreamBytes::read(status, bytes, &streamStatus)) << c.offset << " " << c.count;
        EXPECT_NE(streamStatus, QDataStream::Ok);
        EXPECT_TRUE(status.deviceCounters.empty());
        EXPECT_TRUE(status.systemCounters.empty());
    }
}

TEST(RawDataStatusTest, TruncatedStreamIsRefused)
{
    const QByteArray bytes = StreamBytes::hex(countedStatusBytes);
    RawDataStatus status;
    // The missing 8 bytes are the last clock value. All counters are still complete, so the
    // failure has to be noticed at the very end of the stream.
    EXPECT_FALSE(StreamBytes::read(status, bytes.left(bytes.size() - 8)));
}

TEST(RawDataStatusTest, ClearGivesTheDefaultStatus)
{
    RawDataStatus status = countedStatus();
    status.online = true;
    status.clockStatus = sampleClock();
    status.clear();
    EXPECT_FALSE(status.online);
    EXPECT_EQ(status.time, 0.0);
    EXPECT_TRUE(status.deviceCounters.empty());
    EXPECT_TRUE(status.systemCounters.empty());
    EXPECT_EQ(status.clockStatus, ClockSyncStatus());
}
