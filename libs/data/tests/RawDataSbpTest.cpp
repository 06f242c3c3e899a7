/*
 * Checks the sub-bottom trace, an item that lives in memory only: writing and reading both report
 * failure. Its samples feed one item value, a range and a text summary, while a format code
 * decides sample width and polarity. Routing differs from the multibeam ping in the slot used to
 * find the observation.
 */
#include "data/raw/RawDataSbp.h"

#include "StreamTestUtil.h"
#include "data/ItemId.h"
#include "data/ItemValue.h"
#include "data/RawDataFactory.h"
#include "data/RawDataRouting.h"

#include <gtest/gtest.h>

using namespace Tvl::Data;
using Tvl::Data::Testing::readFromBytes;
using Tvl::Data::Testing::writtenBytes;

namespace {

// Feeds the id that the trace itself offers back into getItemValue(), so both calls must agree on
// the key. It uses EXPECT because the ASSERT macros work only in functions that return void.
ItemValue traceValue(const RawDataSbp &trace)
{
    std::vector<ItemId> ids;
    EXPECT_TRUE(trace.getItemIds(ids));
    EXPECT_EQ(ids.size(), 1u);
    ItemValue value;
    EXPECT_TRUE(trace.getItemValue(ids.front(), value));
    return value;
}

} // namespace

TEST(RawDataSbpTest, NewTraceIsEmptyAndHasNoStreamForm)
{
    const auto item = createRawData(6);
    ASSERT_NE(dynamic_cast<RawDataSbp *>(item.get()), nullptr);
    RawDataSbp &trace = static_cast<RawDataSbp &>(*item);
    EXPECT_EQ(trace.getKind(), 6);
    EXPECT_FALSE(trace.isValid());
    // Starts out true, so only a reported failure can turn it false.
    bool ok = true;
    writtenBytes(trace, &ok);
    EXPECT_FALSE(ok);

    trace.samples() = { 1.0f };
    trace.setPingNumber(3);
    // A refused read still clears the trace, as the samples and ping number set just before show.
    EXPECT_FALSE(readFromBytes(trace, QByteArray(64, '\0')));
    EXPECT_TRUE(trace.samples().empty());
    EXPECT_EQ(trace.pingNumber(), 0u);

    trace.setDecodedTime(1700000000.0);
    EXPECT_TRUE(trace.isValid());
}

// With no transmit frequency the value is the mean of the samples, (1 + 2 + 3) / 3 = 2. Once a
// frequency is set it takes precedence, although the samples are still there.
TEST(RawDataSbpTest, ValueIsFrequencyElseMeanSample)
{
    RawDataSbp trace(2, 5);
    trace.samples() = { 1.0f, 2.0f, 3.0f };
    ItemValue value = traceValue(trace);
    EXPECT_EQ(value.value.toDouble(), 2.0);
    EXPECT_EQ(value.unitCode, 0);
    EXPECT_EQ(value.itemType, 12);
    EXPECT_EQ(value.subKey, QByteArray("O5"));

    trace.setTxFrequency(3500.0);
    EXPECT_EQ(traceValue(trace).value.toDouble(), 3500.0);
    // An empty trace has a mean of 0 and not the NaN that 0.0 / 0 would give.
    EXPECT_EQ(RawDataSbp().meanSample(), 0.0);
}

TEST(RawDataSbpTest, SampleRange)
{
    RawDataSbp trace;
    EXPECT_EQ(trace.sampleRange(), std::make_pair(0.0f, 0.0f));
    // In falling order, so taking the first and last sample would return the pair the wrong way
    // round.
    trace.samples() = { 5.0f, 3.0f, 1.0f };
    EXPECT_EQ(trace.sampleRange(), std::make_pair(1.0f, 5.0f));
}

TEST(RawDataSbpTest, SampleFormatCodes)
{
    struct Case
    {
        qint32 code;
        qint32 width;
        bool unipolar;
    };
    // From 1 to 10, odd codes are unipolar and even ones are not. Any other code tried falls back
    // to two unipolar bytes, as for code 3; 12 and -2 show that parity plays no part there.
    const Case cases[] = { { 1, 1, true }, { 2, 1, false }, { 3, 2, true }, { 4, 2, false },
        { 5, 3, true }, { 6, 3, false }, { 7, 4, true }, { 8, 4, false }, { 9, 4, true },
        { 10, 4, false }, { 0, 2, true }, { 11, 2, true }, { 12, 2, true }, { -2, 2, true } };
    RawDataSbp trace;
    for (const Case &c : cases) {
        trace.setSampleFormat(c.code);
        EXPECT_EQ(trace.sampleWidth(), c.width) << c.code;
        EXPECT_EQ(trace.isUnipolar(), c.unipolar) << c.code;
    }
}

TEST(RawDataSbpTest, TextLines)
{
    RawDataSbp trace(4, 1);
    trace.samples().resize(250);
    trace.setPingNumber(17);
    trace.setSoundVelocity(1500.0);
    trace.setSampleFrequency(12000.5);
    trace.setTxFrequency(24000.0);
    const QStringList lines = trace.toStringList();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("Type:6 System ID:4, Obs ID:1"));
    // Only the label is compared, as no decoded time has been set and its text is not the subject
    // here.
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Decoded Time:")));
    EXPECT_EQ(lines[2], QStringLiteral("Raw E/S Trace SampleCount:250"));
    EXPECT_EQ(
        lines[3], QStringLiteral("PingNumber:17 SV:1500.00 Sample Freq:12000.50 TX Freq:24000.00"));
}

TEST(RawDataSbpTest, AssignSystemLooksUpSlotZero)
{
    RawDataRouting routing;
    SystemRouteEntry entry;
    entry.systemId = 8;
    entry.enabled = true;
    // The observation is looked up under slot 0 although the trace has slot 2. The entry for slot
    // 2, 99, is there to be ignored.
    entry.observations[{ 0, 12 }] = 31;
    entry.observations[{ 2, 12 }] = 99;
    routing.systems[8] = entry;
    // The route, in contrast, is keyed by the trace's real slot, 2, together with its source id
    // and kind 6.
    routing.routes[{ 14, 6, 2 }] = 8;

    RawDataSbp trace(14, 2);
    EXPECT_EQ(trace.assignSystem(routing), 1);
    EXPECT_EQ(trace.getSource(), std::make_pair(8, 31));

    RawDataSbp unrouted(15, 2);
    EXPECT_EQ(unrouted.assignSystem(routing), 0);
}
