#include "KestrowRun.h"
#include "QpdConverter.h"

#include "platform/qpd_sdk/QpdFixture.h"
#include "platform/qpd_sdk/QpdKitLibrary.h"
#include "platform/qpd_sdk/QpdKitSimulated.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>

using namespace Tvl;
using namespace Tvl::Kestrow;
using Platform::QpdFixture;
using Platform::QpdFootprint;
using Platform::QpdPing;
using Platform::QpdSystem;

namespace {

QpdPing makePing(int systemId, double seconds, std::vector<QpdFootprint> footprints, qint32 id = 1)
{
    QpdPing ping;
    ping.systemId = systemId;
    ping.seconds = seconds;
    ping.id = id;
    ping.xyzValidated[0] = 1000.0;
    ping.xyzValidated[1] = 2000.0;
    ping.xyzValidated[2] = 3.0;
    ping.footprints = std::move(footprints);
    return ping;
}

QpdFootprint footprint(float intensity = 0.0f, quint32 flags = 0)
{
    return { 1001.0, 2002.0, -7.0, intensity, flags };
}

// One-footprint pings at the given times of system 1.
QpdFixture timedFixture(const std::vector<double> &times)
{
    QpdFixture fixture;
    fixture.systems.push_back({ 1, "Echo", 1 });
    for (double time : times)
        fixture.pings.push_back(makePing(1, time, { footprint() }));
    return fixture;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

template <typename T> T le(const QByteArray &bytes, int offset)
{
    T value {};
    EXPECT_LE(offset + int(sizeof(T)), bytes.size());
    if (offset + int(sizeof(T)) <= bytes.size())
        std::memcpy(&value, bytes.constData() + offset, sizeof(T)); // the test host is little-endian
    return value;
}

struct InProcessRun
{
    int status = 0;
    QByteArray out;
    QByteArray err;
};

QByteArray readStream(std::FILE *stream)
{
    std::fflush(stream);
    std::rewind(stream);
    QByteArray bytes;
    char chunk[4096];
    size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, stream)) > 0)
        bytes.append(chunk, int(n));
    std::fclose(stream);
    return bytes;
}

InProcessRun runWith(std::unique_ptr<Platform::IQpdFileCollection> kit, const QStringList &arguments)
{
    std::vector<QByteArray> storage { QByteArray("Kestrow") };
    for (const QString &argument : arguments)
        storage.push_back(QFile::encodeName(argument));
    std::vector<const char *> argv;
    for (const QByteArray &argument : storage)
        argv.push_back(argument.constData());
    std::FILE *out = std::tmpfile();
    std::FILE *err = std::tmpfile();
    InProcessRun run;
    run.status = runKestrow(int(argv.size()), argv.data(), std::move(kit), out, err);
    run.out = readStream(out);
    run.err = readStream(err);
    return run;
}

InProcessRun convert(const QpdFixture &fixture, const QString &output)
{
    return runWith(std::make_unique<Platform::QpdKitSimulated>(fixture), { "in.qpd", output });
}

class KestrowTest : public ::testing::Test
{
protected:
    QString outputPath() const { return m_dir.filePath("out.tvlres"); }
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(KestrowTest, TooFewArgumentsPrintTheUsageOnly)
{
    const InProcessRun run = runWith(std::make_unique<Platform::QpdKitSimulated>(), { "in.qpd" });
    EXPECT_EQ(run.status, -1);
    EXPECT_EQ(run.out,
        QByteArray("Error: Not Enough Arguments, usage is Kestrow <input qpd file> <output tvlres file>"));
    EXPECT_TRUE(run.err.isEmpty());
}

TEST_F(KestrowTest, FailuresBeforeTheOutputLeaveItUntouched)
{
    QFile previous(outputPath());
    ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
    previous.write("keep me");
    previous.close();

    const InProcessRun notOpened
        = runWith(std::make_unique<Platform::QpdKitLibrary>(), { "in.qpd", outputPath() });
    EXPECT_EQ(notOpened.status, -2);
    EXPECT_TRUE(notOpened.out.isEmpty());
    EXPECT_EQ(notOpened.err, QByteArray("QPD SDK not available on this system\n"));

    QpdFixture empty = timedFixture({ 5.0 });
    empty.hasPointCount = true;
    empty.pointCount = 0;
    const InProcessRun noPoints = convert(empty, outputPath());
    EXPECT_EQ(noPoints.status, -3);
    EXPECT_TRUE(noPoints.out.isEmpty());
    EXPECT_EQ(readAll(outputPath()), QByteArray("keep me"));

    const InProcessRun notCreated = convert(timedFixture({ 5.0 }), m_dir.filePath("no/such/folder/x.tvlres"));
    EXPECT_EQ(notCreated.status, -4);
}

TEST_F(KestrowTest, ProgressIsPrintedWhenThePercentageChanges)
{
    const InProcessRun four = convert(timedFixture({ 1, 2, 3, 4 }), outputPath());
    EXPECT_EQ(four.status, 0);
    EXPECT_EQ(four.out, QByteArray("25,50,75,100,"));

    // Three soundings: 33, 66, 100; one ping: one value.
    EXPECT_EQ(convert(timedFixture({ 1, 2, 3 }), outputPath()).out, QByteArray("33,66,100,"));
    EXPECT_EQ(convert(timedFixture({ 1 }), outputPath()).out, QByteArray("100,"));

    // 300 soundings in 3 pings of 100 and 200 of 1: integer percentages repeat and are skipped.
    QpdFixture many = timedFixture({});
    many.pings.push_back(makePing(1, 1.0, std::vector<QpdFootprint>(100, footprint())));
    for (int i = 0; i < 200; ++i)
        many.pings.push_back(makePing(1, 2.0 + i, { footprint() }));
    const QByteArray out = convert(many, outputPath()).out;
    EXPECT_TRUE(out.startsWith("33,34,"));
    EXPECT_TRUE(out.endsWith("99,100,"));
    EXPECT_EQ(out.count(','), 68);
}

TEST_F(KestrowTest, KitTimesAfter1858AreMovedTo1970)
{
    EXPECT_DOUBLE_EQ(QpdConverter::pingTime(3506716800.0), 3506716800.0);
    EXPECT_DOUBLE_EQ(QpdConverter::pingTime(3506716801.0), 1.0);
    EXPECT_DOUBLE_EQ(QpdConverter::pingTime(12.5), 12.5);

    ASSERT_EQ(convert(timedFixture({ 3506716801.0 }), outputPath()).status, 0);
    const QByteArray bytes = readAll(outputPath());
    EXPECT_DOUBLE_EQ(le<double>(bytes, 30), 1.0);
    EXPECT_DOUBLE_EQ(le<double>(bytes, 256 + 14), 1.0);
}

TEST_F(KestrowTest, HeaderHoldsCountsTimeRangeAndTheSystemsWithPings)
{
    QpdFixture fixture;
    // Kit order, with one system without pings and one of an unknown type.
    fixture.systems = { { 9, "Unused", 1 }, { 4, "MBES-A", 2 }, { 2, "SBES-B", 1 }, { 7, "Laser", 10 },
        { 3, "Other", 5 } };
    fixture.pings.push_back(makePing(4, 100.5, { footprint(), footprint() }));
    fixture.pings.push_back(makePing(2, 50.25, { footprint() }));
    fixture.pings.push_back(makePing(7, 200.75, {}));
    fixture.pings.push_back(makePing(3, 75.0, { footprint() }));

    ASSERT_EQ(convert(fixture, outputPath()).status, 0);
    const QByteArray bytes = readAll(outputPath());
    EXPECT_EQ(bytes.left(8), QByteArray("TVL RES\0", 8));
    EXPECT_EQ(le<qint32>(bytes, 8), 256);
    EXPECT_EQ(quint8(bytes[12]), 1);
    EXPECT_EQ(quint8(bytes[13]), 2);
    EXPECT_EQ(le<quint64>(bytes, 14), 4u);
    EXPECT_EQ(le<quint64>(bytes, 22), 4u);
    EXPECT_DOUBLE_EQ(le<double>(bytes, 30), 50.25);
    EXPECT_DOUBLE_EQ(le<double>(bytes, 38), 200.75);
    // No program version, no session.
    for (int offset : { 75, 76, 77, 78 })
        EXPECT_EQ(bytes[offset], '\0') << offset;
    EXPECT_EQ(le<qint16>(bytes, 79), 13);
    ASSERT_EQ(le<quint16>(bytes, 81), 4);
    // By ascending id: 2 single-beam, 3 no kind, 4 multibeam, 7 kind 6.
    const struct { qint32 id; quint8 kind; const char *name; } expected[]
        = { { 2, 5, "SBES-B" }, { 3, 0, "Other" }, { 4, 4, "MBES-A" }, { 7, 6, "Laser" } };
    for (int i = 0; i < 4; ++i) {
        const int at = 83 + 25 * i;
        EXPECT_EQ(le<qint32>(bytes, at), expected[i].id);
        EXPECT_EQ(quint8(bytes[at + 4]), expected[i].kind);
        EXPECT_EQ(QByteArray(bytes.constData() + at + 5), QByteArray(expected[i].name));
    }
    // Records: 94-byte headers and 21 bytes per beam, no intensity anywhere.
    EXPECT_EQ(bytes.size(), 256 + 4 * 94 + 4 * 21);
}

TEST_F(KestrowTest, SevenSystemsWithPingsListSix)
{
    QpdFixture fixture;
    for (int id = 1; id <= 7; ++id) {
        fixture.systems.push_back({ id, "S" + std::to_string(id), 1 });
        fixture.pings.push_back(makePing(id, 10.0 + id, { footprint() }));
    }
    ASSERT_EQ(convert(fixture, outputPath()).status, 0);
    const QByteArray bytes = readAll(outputPath());
    EXPECT_EQ(le<quint16>(bytes, 81), 6);
    EXPECT_EQ(le<qint32>(bytes, 83 + 25 * 5), 6);
    EXPECT_EQ(le<quint64>(bytes, 22), 7u);
}

TEST_F(KestrowTest, PingRecordsCarryBeamsFlagsAndIntensityOnlyWhenPresent)
{
    QpdFixture fixture;
    fixture.systems.push_back({ 5, "Echo", 1 });
    QpdPing first = makePing(5, 3506716900.0, { footprint(0.0f, 0x800), footprint(0.0f, 0x1000) }, 42);
    first.footprints[1] = { 1003.0, 1998.0, -9.5, 0.0f, 0x1000 };
    QpdPing second = makePing(5, 3506716901.0, { footprint(0.0f), footprint(12.5f) }, 43);
    fixture.pings = { first, second };

    ASSERT_EQ(convert(fixture, outputPath()).status, 0);
    const QByteArray bytes = readAll(outputPath());
    const int a = 256;
    const int firstLength = 94 + 2 * 21;
    EXPECT_EQ(le<quint32>(bytes, a), quint32(firstLength));
    EXPECT_EQ(le<quint16>(bytes, a + 6), 94);
    EXPECT_EQ(le<quint16>(bytes, a + 8), 5);
    EXPECT_EQ(le<qint32>(bytes, a + 10), 42);
    EXPECT_DOUBLE_EQ(le<double>(bytes, a + 14), 100.0);
    EXPECT_EQ(le<quint32>(bytes, a + 22), 2u);
    EXPECT_DOUBLE_EQ(le<double>(bytes, a + 26), 1000.0);
    EXPECT_DOUBLE_EQ(le<double>(bytes, a + 42), 3.0);
    EXPECT_EQ(le<quint16>(bytes, a + 78), 0);
    EXPECT_EQ(le<quint32>(bytes, a + 80), 0u);
    // Beams relative to the reference position, numbered from 1; flag byte at 19.
    const int beam0 = a + 94;
    const int beam1 = beam0 + 21;
    EXPECT_EQ(le<quint16>(bytes, beam0), 1);
    EXPECT_FLOAT_EQ(le<float>(bytes, beam0 + 3), 1.0f);
    EXPECT_FLOAT_EQ(le<float>(bytes, beam0 + 7), 2.0f);
    EXPECT_FLOAT_EQ(le<float>(bytes, beam0 + 11), -10.0f);
    EXPECT_EQ(quint8(bytes[beam0 + 19]), 3);
    EXPECT_EQ(le<quint16>(bytes, beam1), 2);
    EXPECT_FLOAT_EQ(le<float>(bytes, beam1 + 3), 3.0f);
    EXPECT_FLOAT_EQ(le<float>(bytes, beam1 + 11), -12.5f);
    EXPECT_EQ(quint8(bytes[beam1 + 19]), 0);

    // One non-zero intensity puts the block on the whole ping.
    const int b = a + firstLength;
    const int secondLength = 94 + 2 * 21 + 18 + 2 * 4;
    EXPECT_EQ(le<quint32>(bytes, b), quint32(secondLength));
    EXPECT_EQ(le<quint16>(bytes, b + 78), 0x20);
    EXPECT_EQ(le<quint32>(bytes, b + 80), 1u);
    const int block = b + 94 + 2 * 21;
    EXPECT_EQ(le<quint32>(bytes, block), 18u + 8u);
    EXPECT_EQ(le<quint32>(bytes, block + 6), 2u);
    EXPECT_FLOAT_EQ(le<float>(bytes, block + 18), 0.0f);
    EXPECT_FLOAT_EQ(le<float>(bytes, block + 22), 12.5f);
    EXPECT_EQ(bytes.size(), b + secondLength);
}

TEST_F(KestrowTest, AnOutputThatCannotBeWrittenFailsAndIsNotRemovedWhenNotAFile)
{
    // A device that takes no bytes: every flush fails. It is not a plain file, so it stays.
    if (!QFile::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    const InProcessRun run = convert(timedFixture({ 1, 2, 3 }), QStringLiteral("/dev/full"));
    EXPECT_EQ(run.status, -5);
    EXPECT_TRUE(QFile::exists("/dev/full"));
    EXPECT_FALSE(run.err.isEmpty());
}

// The program itself, as the processing program starts it.
class KestrowProgramTest : public KestrowTest
{
protected:
    QString program() const { return QCoreApplication::applicationDirPath() + "/Kestrow"; }

    QString writeFixture(const QpdFixture &fixture)
    {
        const QString path = m_dir.filePath("line.qpd");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(fixture.toJson());
        return path;
    }

    int run(const QString &command, const QStringList &arguments, bool simulated,
        QByteArray *out = nullptr, QByteArray *err = nullptr)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (simulated)
            environment.insert("TVL_QPD_SDK", "simulated");
        else
            environment.remove("TVL_QPD_SDK");
        process.setProcessEnvironment(environment);
        process.start(command, arguments);
        EXPECT_TRUE(process.waitForFinished(30000));
        if (out != nullptr)
            *out = process.readAllStandardOutput();
        if (err != nullptr)
            *err = process.readAllStandardError();
        return process.exitCode();
    }
};

TEST_F(KestrowProgramTest, ExitStatusesAsTheProcessingProgramSeesThem)
{
    QByteArray out;
    QByteArray err;
    EXPECT_EQ(run(program(), { "only.qpd" }, true, &out), 255);
    EXPECT_EQ(out,
        QByteArray("Error: Not Enough Arguments, usage is Kestrow <input qpd file> <output tvlres file>"));

    const QString input = writeFixture(timedFixture({ 1, 2, 3, 4 }));
    EXPECT_EQ(run(program(), { input, outputPath() }, false, &out, &err), 254);
    EXPECT_TRUE(out.isEmpty());
    EXPECT_EQ(err.trimmed(), QByteArray("QPD SDK not available on this system"));
    EXPECT_FALSE(QFile::exists(outputPath()));

    EXPECT_EQ(run(program(), { input, outputPath(), "ignored" }, true, &out, &err), 0);
    EXPECT_EQ(out, QByteArray("25,50,75,100,"));
    EXPECT_TRUE(err.isEmpty());
    EXPECT_EQ(readAll(outputPath()).size(), 256 + 4 * (94 + 21));
}

TEST_F(KestrowProgramTest, AFullDiskRemovesTheCutFile)
{
    // A file-size limit of 512 bytes stands in for a full disk: the 1406-byte file is cut.
    const QString input = writeFixture(timedFixture({ 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 }));
    QByteArray out;
    QByteArray err;
    const int status = run("/bin/sh",
        { "-c", "trap '' XFSZ; ulimit -f 1; exec \"$0\" \"$@\"", program(), input, outputPath() }, true,
        &out, &err);
    EXPECT_EQ(status, 251) << err.constData();
    EXPECT_FALSE(QFile::exists(outputPath()));
    EXPECT_FALSE(err.isEmpty());
}
