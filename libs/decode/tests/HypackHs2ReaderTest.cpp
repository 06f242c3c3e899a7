#include "decode/hs2/HypackHs2Reader.h"

#include "data/results/PingResult.h"
#include "decode/files/FileTypes.h"
#include "decode/registry/ReaderFactory.h"
#include "platform/hs2/Hs2KitSimulated.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstring>

using Tvl::Data::PingResult;
using Tvl::Decode::HypackHs2Reader;

namespace {

template <typename T> void put(QByteArray &record, int offset, T value)
{
    qToLittleEndian(value, record.data() + offset);
}

// A record in the kit's layout: two beams, the second one rejected.
QByteArray record(int pingNumber, double timeOfDay, bool negate, bool pingRejected)
{
    QByteArray r(390100, '\0');
    put<qint32>(r, 0, 2);
    put<qint32>(r, 4, pingNumber);
    put<qint32>(r, 12, negate ? 1 : 0);
    put<qint32>(r, 16, pingRejected ? 1 : 0);
    put<double>(r, 20, timeOfDay);
    put<double>(r, 52, 0.25);
    put<double>(r, 60, 1.5);
    put<double>(r, 68, -2.5);
    put<double>(r, 76, 90.0);
    const double x[] = { 100.0, 120.0 };
    for (int i = 0; i < 2; ++i) {
        put<double>(r, 100 + 8 * i, x[i]);
        put<double>(r, 80100 + 8 * i, 200.0);
        put<double>(r, 160100 + 8 * i, 10.0 + i);
        put<float>(r, 240100 + 4 * i, i ? -30.0f : 30.0f);
        put<qint16>(r, 360100 + 2 * i, qint16(40 + i));
    }
    r[380101] = 1;
    return r;
}

} // namespace

TEST(HypackHs2ReaderTest, RecordsBecomePings)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("a.hs2"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QDateTime modified(QDate(2024, 5, 6), QTime(8, 0), Qt::UTC);
        ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    }
    auto kit = std::make_unique<Tvl::Platform::Hs2KitSimulated>();
    kit->addFile(path.toLatin1(),
        { record(7, 3600.5, true, false), record(8, 86400.0 + 7200.0, false, true) });
    auto *simulated = kit.get();
    HypackHs2Reader reader(std::move(kit));
    ASSERT_TRUE(reader.open(path));
    EXPECT_EQ(1, reader.formatNumber());
    EXPECT_EQ(QDate(2024, 5, 6), reader.fileDate().date());

    PingResult ping;
    ASSERT_TRUE(reader.readNextPing(ping));
    const double day = QDateTime(QDate(2024, 5, 6), QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
    EXPECT_DOUBLE_EQ(day + 3600.5, ping.time);
    EXPECT_EQ(7, ping.pingNumber);
    EXPECT_EQ(0, ping.storedRecordPosition);
    EXPECT_EQ(0xAE, ping.flags & 0xAE);
    EXPECT_DOUBLE_EQ(-2.5, ping.pitch);
    EXPECT_DOUBLE_EQ(1.5, ping.roll);
    EXPECT_DOUBLE_EQ(90.0, ping.heading);
    // The nadir of the two beams (angles +-30) lies between them.
    EXPECT_DOUBLE_EQ(200.0, ping.tdNorthing);
    EXPECT_DOUBLE_EQ(0.25, ping.heave);
    ASSERT_EQ(2u, ping.beams.size());
    EXPECT_DOUBLE_EQ(-10.0, ping.beams[0].height);
    EXPECT_DOUBLE_EQ(120.0, ping.beams[1].easting);
    EXPECT_FLOAT_EQ(30.0f, ping.beams[0].beamAngle);
    EXPECT_EQ(41.0f, ping.beams[1].intensity);
    EXPECT_EQ(0, ping.beams[0].flags & 0x03);
    EXPECT_EQ(0x03, ping.beams[1].flags & 0x03);
    EXPECT_EQ(50, reader.progressPercent());

    // Past midnight the time of day wraps; a rejected ping rejects every beam.
    ASSERT_TRUE(reader.readNextPing(ping));
    EXPECT_DOUBLE_EQ(day + 7200.0, ping.time);
    EXPECT_DOUBLE_EQ(10.0, ping.beams[0].height);
    EXPECT_EQ(0x03, ping.beams[0].flags & 0x03);
    EXPECT_EQ(1, ping.storedRecordPosition);
    // The record number also goes into the project's point file with the ping.
    EXPECT_EQ(1, ping.recordPosition);
    EXPECT_FALSE(reader.readNextPing(ping));
    reader.close();
    EXPECT_EQ(1, simulated->closeCount());
}

TEST(HypackHs2ReaderTest, FailingReadsAndMissingKit)
{
    auto kit = std::make_unique<Tvl::Platform::Hs2KitSimulated>();
    kit->addFile("b.hs2", { record(1, 1.0, false, false), record(2, 2.0, false, false) });
    kit->setFailingRecord(1);
    HypackHs2Reader reader(std::move(kit));
    EXPECT_FALSE(reader.open(QStringLiteral("c.hs2")));
    ASSERT_TRUE(reader.open(QStringLiteral("b.hs2")));
    PingResult ping;
    EXPECT_TRUE(reader.readNextPing(ping));
    EXPECT_FALSE(reader.readNextPing(ping));
    EXPECT_FALSE(reader.readNextPing(ping));
    EXPECT_EQ(50, reader.progressPercent());

    auto created = Tvl::Decode::createResultFileReader(
        Tvl::Decode::FileType::HypackHs2, Tvl::Decode::ResultReaderOptions());
    ASSERT_NE(nullptr, created);
    EXPECT_FALSE(created->open(QStringLiteral("b.hs2")));
    auto &hs2 = dynamic_cast<HypackHs2Reader &>(*created);
    EXPECT_TRUE(hs2.errorString().contains(QStringLiteral("not available on this system")));
    EXPECT_EQ(0, hs2.progressPercent());
}
