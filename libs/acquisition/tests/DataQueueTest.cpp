/*
 * Pins down the queue that carries packets from producers to a consumer: arrival order, one signal
 * per push call, the skipping of nulls, the two limits and the behaviour under several threads.
 * Short texts stand in for packet bytes, so packet() builds a message from a text and texts()
 * turns a taken list back into texts to compare. The limit cases run through one parameterized
 * test that pushes batch by batch and then compares what is left and how many were dropped.
 */
#include "acquisition/io/DataQueue.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <thread>
#include <vector>

using namespace Tvl::IO;

namespace {

DataMessage_Ptr packet(const std::string &text, qint32 portId = 1)
{
    // Both times are zero because the tests compare bytes and port id alone. Each character is one
    // byte, which makes the byte counts easy to read off the texts.
    return makeDataMessage(portId, 0.0, 0.0, ByteVector(text.begin(), text.end()));
}

std::vector<std::string> texts(const std::vector<DataMessage_Ptr> &messages)
{
    std::vector<std::string> result;
    for (const auto &m : messages) {
        result.emplace_back(m->bytes.begin(), m->bytes.end());
    }
    return result;
}

TEST(DataQueueTest, KeepsOrderAndNotifiesOncePerBatch)
{
    DataQueue queue;
    QSignalSpy notified(&queue, &DataQueue::HasNewData);

    // Three messages in one call give one signal, and the single push after it gives the second.
    // Four one-byte texts make 4 messages and 4 bytes.
    queue.pushAll({ packet("a"), packet("b"), packet("c") });
    EXPECT_EQ(notified.count(), 1);
    queue.push(packet("d"));
    EXPECT_EQ(notified.count(), 2);
    EXPECT_EQ(queue.size(), 4u);
    EXPECT_EQ(queue.queuedBytes(), 4);

    const DataMessage_Ptr first = queue.takeFirst();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(std::string(first->bytes.begin(), first->bytes.end()), "a");
    EXPECT_EQ(texts(queue.takeAll()), (std::vector<std::string> { "b", "c", "d" }));
    EXPECT_EQ(queue.size(), 0u);
    // An empty queue answers with null or an empty list instead of blocking, and taking emits no
    // signal, so the count stays at 2.
    EXPECT_EQ(queue.takeFirst(), nullptr);
    EXPECT_TRUE(queue.takeAll().empty());
    EXPECT_EQ(notified.count(), 2);
}

TEST(DataQueueTest, EmptyBatchesNullMessagesAndClearDoNotNotify)
{
    DataQueue queue;
    QSignalSpy notified(&queue, &DataQueue::HasNewData);

    queue.pushAll({});
    queue.push(nullptr);
    queue.pushAll({ nullptr, nullptr });
    EXPECT_EQ(notified.count(), 0);
    EXPECT_EQ(queue.size(), 0u);

    // The null between the two packets is skipped without spoiling the batch: two messages are
    // stored and one signal is sent.
    queue.pushAll({ packet("x"), nullptr, packet("y") });
    EXPECT_EQ(notified.count(), 1);
    EXPECT_EQ(queue.size(), 2u);
    queue.clear();
    EXPECT_EQ(notified.count(), 1);
    EXPECT_EQ(queue.size(), 0u);
    EXPECT_EQ(queue.queuedBytes(), 0);
    EXPECT_EQ(queue.takeFirst(), nullptr);
}

struct LimitCase
{
    const char *name;
    std::size_t maxMessages;
    qint64 maxBytes;
    // Each inner list is one pushAll.
    std::vector<std::vector<std::string>> batches;
    // The texts left after the last batch, oldest first.
    std::vector<std::string> kept;
    qint64 dropped;
};

class DataQueueLimitTest : public testing::TestWithParam<LimitCase>
{ };

TEST_P(DataQueueLimitTest, DropsTheOldestBeyondTheLimits)
{
    const LimitCase &c = GetParam();
    DataQueue queue(c.maxMessages, c.maxBytes);
    for (const auto &batch : c.batches) {
        std::vector<DataMessage_Ptr> messages;
        for (const auto &t : batch) {
            messages.push_back(packet(t));
        }
        queue.pushAll(messages);
    }
    EXPECT_EQ(queue.droppedCount(), c.dropped);
    EXPECT_EQ(texts(queue.takeAll()), c.kept);
}

// In "messageLimit" five single pushes meet room for three, so "1" and "2" go and the dropped
// count is 2. "messageLimitInOneBatch" shows that the limit also cuts within one pushAll: of four
// messages the last two stay.
INSTANTIATE_TEST_SUITE_P(Limits, DataQueueLimitTest,
    testing::Values(
        LimitCase { "withinLimits", 3, 100, { { "a", "bb" }, { "c" } }, { "a", "bb", "c" }, 0 },
        LimitCase { "messageLimit", 3, 100, { { "1" }, { "2" }, { "3" }, { "4" }, { "5" } },
            { "3", "4", "5" }, 2 },
        LimitCase { "messageLimitInOneBatch", 2, 100, { { "1", "2", "3", "4" } }, { "3", "4" }, 2 },
        // 4 + 4 + 4 = 12 bytes > 10: the first goes.
        LimitCase {
            "byteLimit", 10, 10, { { "aaaa" }, { "bbbb" }, { "cccc" } }, { "bbbb", "cccc" }, 1 },
        // A message larger than the whole limit is still kept, alone.
        LimitCase { "oversizedMessageKept", 10, 10, { { "aaaa" }, { std::string(20, 'z') } },
            { std::string(20, 'z') }, 1 },
        // Limits below 1 count as 1.
        LimitCase { "zeroLimits", 0, 0, { { "a", "b" } }, { "b" }, 1 }),
    [](const testing::TestParamInfo<LimitCase> &info) { return info.param.name; });

TEST(DataQueueTest, LimitsCanBeChangedAndApplyOnTheNextPush)
{
    DataQueue queue;
    queue.pushAll({ packet("1"), packet("2"), packet("3") });
    // Lower limits trim nothing by themselves, so all three messages are still there. The next
    // push makes four against a limit of 2, and "1" and "2" are dropped.
    queue.setLimits(2, 1000);
    EXPECT_EQ(queue.size(), 3u);
    queue.push(packet("4"));
    EXPECT_EQ(texts(queue.takeAll()), (std::vector<std::string> { "3", "4" }));
    EXPECT_EQ(queue.droppedCount(), 2);
}

TEST(DataQueueTest, ConcurrentProducersKeepTheirOwnOrder)
{
    constexpr int producers = 4;
    constexpr int perProducer = 2000;
    DataQueue queue;
    std::vector<std::thread> threads;
    for (int p = 0; p < producers; ++p) {
        // The producer number is captured by value, because the loop changes p while the threads
        // run.
        threads.emplace_back([&queue, p] {
            for (int i = 0; i < perProducer; ++i) {
                // Port id names the producer, the text its sequence number.
                if (i % 3 == 0) {
                    queue.pushAll(
                        { packet(std::to_string(i), p), packet(std::to_string(i + 1), p) });
                    // The batch used up two numbers, so one more is skipped. Numbers 0 and 1 go as
                    // a pair, 2 alone, 3 and 4 as a pair; the last pair is 1998 and 1999, which
                    // ends exactly at 2000.
                    ++i;
                } else {
                    queue.push(packet(std::to_string(i), p));
                }
            }
        });
    }
    std::map<qint32, std::vector<int>> received;
    std::size_t total = 0;
    // Takes while the producers are still pushing. The loop ends when all 8000 messages have
    // arrived, so a lost or dropped message shows as a test that does not finish.
    while (total < std::size_t(producers * perProducer)) {
        for (const auto &m : queue.takeAll()) {
            received[m->portId].push_back(std::stoi(std::string(m->bytes.begin(), m->bytes.end())));
            ++total;
        }
        std::this_thread::yield();
    }
    for (auto &t : threads) {
        t.join();
    }
    EXPECT_TRUE(queue.takeAll().empty());
    ASSERT_EQ(received.size(), std::size_t(producers));
    // Producers may interleave freely, but within one port id the numbers must run from 0 to 1999
    // without a gap.
    for (const auto &[producer, sequence] : received) {
        ASSERT_EQ(sequence.size(), std::size_t(perProducer)) << "producer " << producer;
        for (int i = 0; i < perProducer; ++i) {
            ASSERT_EQ(sequence[i], i) << "producer " << producer;
        }
    }
    EXPECT_EQ(queue.droppedCount(), 0);
}

} // namespace
