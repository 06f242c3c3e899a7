#include "project/RawFileRepairAnalyser.h"
#include "project/RawFileRepairer.h"

#include "decode/files/ConfigurationBlock.h"
#include "decode/files/FileWriterTvl.h"
#include "decode/files/PlannedLine.h"
#include "decode/files/TvlFileHeader.h"
#include "decode/tvlraw/ReaderTvlRaw.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "util/MappedFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <thread>

using namespace Tvl::Decode;

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

Tvl::SurveyConfig::SurveyConfiguration configurationWithDevice(int id)
{
    Tvl::SurveyConfig::SurveyConfiguration configuration;
    Tvl::SurveyConfig::Devices::Device device;
    device.setId(id);
    device.setName(QStringLiteral("GNSS %1").arg(id));
    configuration.devices.insertOrReplace(device);
    return configuration;
}

// Header, configuration of the device, a line "Old", a state record and two packets; the
// offset of the state record comes back.
qint64 writeRawFile(const QString &path, int deviceId)
{
    FileWriterTvl writer;
    if (!writer.openFile(path, true))
        return -1;
    TvlFileHeader header;
    header.sequenceNumber = 7;
    writer.writeHeader(header);
    QByteArray xml;
    configurationWithDevice(deviceId).saveToByteArray(xml);
    writer.writeDataRecord(-1, 0, 0.0, compressConfigurationBlock(xml));
    PlannedLine old;
    old.name = QStringLiteral("Old");
    writer.writeRecord(old, 0.0);
    const qint64 state = writer.position();
    writer.writeStateRecord(1, 1600000000.0, 12.0, 1, 7, 0, 3.0f, 3.0f);
    writer.writeRawPacket(deviceId, 0, 0, 1600000001.0, 13.0, QByteArray("$GPZDA,1*00\r\n"));
    writer.writeRawPacket(deviceId, 0, 0, 1600000002.0, 14.0, QByteArray("$GPZDA,2*00\r\n"));
    writer.close();
    return state;
}

void writeResultFile(const QString &path, const QString &lineName)
{
    FileWriterTvl writer;
    ASSERT_TRUE(writer.openFile(path, false));
    PlannedLine line;
    line.name = lineName;
    line.lineId = 12;
    Tvl::Math::PolyLine3D vertices;
    vertices.addPoint(Tvl::Math::Point3D(100, 200));
    vertices.addPoint(Tvl::Math::Point3D(400, 600));
    line.setVertices(vertices, 0.0);
    writer.writeRecord(line, 0.0);
    writer.close();
}

class RawFileRepairTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_GT(writeRawFile(path("good.tvlraw"), 9), 0);
        writeResultFile(path("good.tvlres"), QStringLiteral("Good"));
        m_state = writeRawFile(path("bad.tvlraw"), 3);
        ASSERT_GT(m_state, 0);
        writeResultFile(path("bad.tvlres"), QStringLiteral("L7"));
        m_original = readAll(path("bad.tvlraw"));
        // Something wrote 100 bytes in front of the header.
        writeAll(path("bad.tvlraw"), QByteArray(100, 'x') + m_original);
    }

    QString path(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    QByteArray m_original;
    qint64 m_state = 0;
};

} // namespace

TEST_F(RawFileRepairTest, AnalyserFindsFaultyFilesAndTheFirstSoundOne)
{
    // A raw file without its result file is not looked at, however damaged.
    writeAll(path("alone.tvlraw"), QByteArray("garbage"));
    writeAll(path("short.tvlraw"), QByteArray("TVL"));
    writeResultFile(path("short.tvlres"), QString());
    RawFileRepairAnalyser analyser(QString(), m_dir.path(),
        { "alone.tvlraw", "bad.tvlraw", "good.tvlraw", "short.tvlraw", "missing.tvlraw" });
    EXPECT_EQ(analyser.findFaulty(), QStringList({ path("bad.tvlraw"), path("short.tvlraw") }));
    EXPECT_EQ(analyser.referencePath(), path("good.tvlraw"));
}

TEST_F(RawFileRepairTest, RepairDropsTheLeadingBytesAndTakesConfigurationAndLine)
{
    RawFileRepairer repairer(path("good.tvlraw"));
    ASSERT_EQ(repairer.repair(path("bad.tvlraw")), RawFileRepairer::Repaired);
    EXPECT_EQ(readAll(path("bad.tvlraw.bak")), QByteArray(100, 'x') + m_original);

    const QByteArray repaired = readAll(path("bad.tvlraw"));
    ASSERT_GT(repaired.size(), 256 + 30);
    EXPECT_EQ(repaired.left(256), m_original.left(256));
    // The configuration record: length, type 4, version 1, header 30, id -1, 18 zero bytes.
    const char *block = repaired.constData() + 256;
    const quint32 blockLength = qFromLittleEndian<quint32>(block);
    EXPECT_EQ(quint8(block[4]), 4);
    EXPECT_EQ(quint8(block[5]), 1);
    EXPECT_EQ(qFromLittleEndian<quint16>(block + 6), 30);
    EXPECT_EQ(qFromLittleEndian<qint32>(block + 8), -1);
    EXPECT_EQ(QByteArray(block + 12, 18), QByteArray(18, '\0'));
    const QByteArray xml = qUncompress(QByteArray(block + 30, int(blockLength) - 30));
    QByteArray referenceXml;
    configurationWithDevice(9).saveToByteArray(referenceXml);
    EXPECT_EQ(xml, referenceXml);
    // Then the line record, then everything from the state record on.
    const char *line = block + blockLength;
    EXPECT_EQ(quint8(line[4]), 5);
    const quint32 lineLength = qFromLittleEndian<quint32>(line);
    const qint64 tailAt = 256 + blockLength + lineLength;
    EXPECT_EQ(repaired.mid(tailAt), m_original.mid(m_state));

    ReaderTvlRaw reader;
    ASSERT_TRUE(reader.open(path("bad.tvlraw")));
    EXPECT_EQ(reader.header().sequenceNumber, 7);
    EXPECT_NE(reader.configuration().devices.getDevice(9), nullptr);
    EXPECT_EQ(reader.configuration().devices.getDevice(3), nullptr);
    PlannedLine read;
    reader.plannedLine(read);
    EXPECT_EQ(read.name, QStringLiteral("L7"));
    EXPECT_EQ(read.lineId, 12);
    EXPECT_EQ(read.vertices.count(), 2);
}

TEST_F(RawFileRepairTest, WithoutASoundReferenceNothingIsRenamed)
{
    RawFileRepairer repairer { QString() };
    EXPECT_EQ(repairer.repair(path("bad.tvlraw")), RawFileRepairer::NoConfiguration);
    EXPECT_TRUE(QFile::exists(path("bad.tvlraw")));
    EXPECT_FALSE(QFile::exists(path("bad.tvlraw.bak")));
}

TEST_F(RawFileRepairTest, AFailedRepairLeavesTheFileAsItWas)
{
    struct Case
    {
        QByteArray bytes;
        int expected;
    };
    const QByteArray stateOnly = m_original.mid(m_state);
    const QByteArray headerOnly = m_original.left(m_state);
    const Case cases[] = {
        { QByteArray(50, 'x') + stateOnly, RawFileRepairer::NoHeaderTag },
        { QByteArray(50, 'x') + headerOnly, RawFileRepairer::NoStateRecord },
    };
    for (const Case &c : cases) {
        writeAll(path("bad.tvlraw"), c.bytes);
        RawFileRepairer repairer(path("good.tvlraw"));
        EXPECT_EQ(repairer.repair(path("bad.tvlraw")), c.expected);
        EXPECT_EQ(readAll(path("bad.tvlraw")), c.bytes);
        EXPECT_FALSE(QFile::exists(path("bad.tvlraw.bak")));
    }
    const QByteArray damaged = QByteArray(10, 'x') + m_original;
    writeAll(path("bad.tvlraw"), damaged);
    // The temporary name is taken by a directory: nothing can be written, the file stays.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("bad.tvlraw.repairing"));
    EXPECT_EQ(RawFileRepairer(path("good.tvlraw")).repair(path("bad.tvlraw")),
        RawFileRepairer::WriteFailed);
    EXPECT_EQ(readAll(path("bad.tvlraw")), damaged);
    EXPECT_FALSE(QFile::exists(path("bad.tvlraw.bak")));
    ASSERT_TRUE(QDir(m_dir.path()).rmdir("bad.tvlraw.repairing"));
    // The backup name is taken by a directory: the rename fails and the file stays.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("bad.tvlraw.bak"));
    EXPECT_EQ(RawFileRepairer(path("good.tvlraw")).repair(path("bad.tvlraw")),
        RawFileRepairer::RenameFailed);
    EXPECT_EQ(readAll(path("bad.tvlraw")), damaged);
    EXPECT_FALSE(QFile::exists(path("bad.tvlraw.repairing")));
}

// Another program cuts a damaged raw file, large enough to be mapped, inside a page while it is
// repaired, once the new file is opened: inside the mapping or inside its last page. The zeros
// of the mapping after the cut are not the file's, so the repair fails and leaves the file
// under its own name, and no new file stays.
TEST_F(RawFileRepairTest, AFileCutWhileRepairedIsLeftAsItIs)
{
    const QByteArray damaged = QByteArray(100, 'x') + m_original
        + QByteArray(int(Tvl::Util::MappedFile::defaultThreshold), 'p');
    const QString part = path("bad.tvlraw.repairing");
    for (const qint64 cut : { qint64(damaged.size() - 50000), qint64(damaged.size() - 100) }) {
        SCOPED_TRACE(cut);
        ASSERT_NE(0, cut % 4096);
        writeAll(path("bad.tvlraw"), damaged);
        // The new file's name is a pipe: its reader cuts the file once the repair opened it,
        // then takes what the repair writes.
        ASSERT_EQ(0, mkfifo(QFile::encodeName(part).constData(), 0600));
        std::thread other([&] {
            QFile pipe(part);
            if (!pipe.open(QIODevice::ReadOnly))
                return;
            QFile::resize(path("bad.tvlraw"), cut);
            while (!pipe.read(1 << 20).isEmpty()) { }
        });
        const int result = RawFileRepairer(path("good.tvlraw")).repair(path("bad.tvlraw"));
        if (QFile::exists(part)) {
            // Not opened by the repair, or left behind: the reader is let go.
            QFile pipe(part);
            pipe.open(QIODevice::WriteOnly);
        }
        other.join();
        EXPECT_EQ(result, RawFileRepairer::ReadFailed);
        // Not the pipe renamed over it.
        ASSERT_TRUE(QFileInfo(path("bad.tvlraw")).isFile());
        EXPECT_EQ(readAll(path("bad.tvlraw")), damaged.left(int(cut)));
        EXPECT_FALSE(QFile::exists(path("bad.tvlraw.bak")));
        EXPECT_FALSE(QFile::exists(part));
        QFile::remove(part);
        QFile::remove(path("bad.tvlraw.bak"));
    }
}

TEST(RawFileRepairerBlocks, TagAndStateMarkerPositions)
{
    struct Case
    {
        QByteArray bytes;
        qint64 tag;
        qint64 state;
    };
    const QByteArray v0("\x07\x00\x60\x00", 4);
    const QByteArray v1("\x07\x01\x60\x00", 4);
    const Case cases[] = {
        { QByteArray("ab") + "TVL RAW" + "1234" + v1, 2, 9 },
        { QByteArray("TVL RAW") + "xxxx" + v0 + "TVL RAW", 0, 7 },
        // A marker with no room for the length field before it does not count.
        { v1 + "TVL RAW", 4, -1 },
        { QByteArray("TVL RA"), -1, -1 },
        { QByteArray("TVL RAW") + QByteArray("\x07\x02\x60\x00", 4), 0, -1 },
    };
    for (const Case &c : cases) {
        const RawFileRepairer::BlockOffsets found
            = RawFileRepairer::locateBlocks(c.bytes.constData(), c.bytes.size());
        EXPECT_EQ(found.tag, c.tag) << c.bytes.toHex().constData();
        EXPECT_EQ(found.state, c.state) << c.bytes.toHex().constData();
    }
}
