#include "project/PointEditsExport.h"

#include "EditSourceFiles.h"

#include "decode/files/FileTypes.h"

#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace EditSourceFiles;
using namespace GsfTestRecords;

// The published GSF checksum, summed here by hand: every data byte of the record after the
// checksum word, as unsigned bytes, modulo 2^32.
quint32 byteSum(const QByteArray &data)
{
    quint32 sum = 0;
    for (const char c : data)
        sum += quint8(c);
    return sum;
}

// A record framed with the checksum flag (bit 31 of the id word) and its checksum word.
QByteArray withChecksum(const QByteArray &framed)
{
    QByteArray bytes = framed;
    const QByteArray data = framed.mid(8);
    bytes[4] = char(quint8(bytes[4]) | 0x80);
    char sum[4];
    qToBigEndian<quint32>(byteSum(data), sum);
    bytes.insert(8, sum, 4);
    return bytes;
}

// Four pings of three beams 20.00, 20.50 and 21.00 m deep.
std::vector<HandPing> fourPings()
{
    std::vector<HandPing> pings(4);
    for (size_t p = 0; p < pings.size(); ++p) {
        pings[p].seconds += int(p);
        pings[p].latitude = 52.0 + 0.00001 * double(p);
        pings[p].withAmplitude = false;
        pings[p].beams = { { 2000, -500, 0, -3000, 0, 0 }, { 2050, 0, 0, 0, 0, 0 },
            { 2100, 500, 0, 3000, 0, 0 } };
    }
    return pings;
}

// The file of the pings, the second of them carrying a checksum.
QByteArray gsfWithSecondChecksummed(const std::vector<HandPing> &pings)
{
    QByteArray bytes = headerRecord("GSF-v03.07");
    for (size_t p = 0; p < pings.size(); ++p)
        bytes += p == 1 ? withChecksum(pingRecord(pings[p])) : pingRecord(pings[p]);
    return bytes;
}

} // namespace

TEST(EditsIntoChecksummedGsfTest, APingWithAChecksumTakesItsEditsAndANewChecksum)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::vector<HandPing> hand = fourPings();
    const QByteArray before = gsfWithSecondChecksummed(hand);
    ProjectManagement project;
    const qint32 fileId = projectOf(project, dir, QStringLiteral("sum.gsf"), before);
    ASSERT_GE(fileId, 0);
    const QString path = dir.filePath(QStringLiteral("src/sum.gsf"));

    // In the second ping beam 2 rejected and the whole ping 0.5 m up.
    std::vector<PingResult> pings = projectPings(project, fileId);
    ASSERT_EQ(pings.size(), 4u);
    Tvl::Data::PingBeam *rejected = beamNumbered(pings[1], 2);
    ASSERT_NE(rejected, nullptr);
    rejected->flags |= PingResult::BeamFlagRejected | 0x20;
    pings[1].verticalCorrection = 0.5f;
    pings[1].flags |= PingResult::FlagApplyCorrections;
    pings[1].correctionEdited = true;
    ASSERT_TRUE(storeEdits(project, pings));

    const std::vector<PointEditsExport::Entry> entries {
        { fileId, Tvl::Decode::FileType::Gsf, path }
    };
    PointEditsExport exporter(entries, { pings.front().systemId }, false);
    EXPECT_TRUE(exporter.run(project, nullptr)) << exporter.messages().join('\n').toStdString();

    // The second ping's depths 0.5 m less, its beam 2 flagged rejected (bit 0), its checksum
    // that of the new bytes; every other byte as it was.
    for (HandBeam &beam : hand[1].beams)
        beam.depthCm = qint16(beam.depthCm - 50);
    hand[1].beams[1].flag = 0x01;
    const QByteArray expected = gsfWithSecondChecksummed(hand);
    const QByteArray after = contents(path);
    EXPECT_EQ(after.toHex().toStdString(), expected.toHex().toStdString());

    // The checksum stored in the file holds for the data stored after it.
    const qint64 second = headerRecord("GSF-v03.07").size() + pingRecord(hand[0]).size();
    ASSERT_GT(after.size(), second + 12);
    const quint32 size = qFromBigEndian<quint32>(after.constData() + second);
    const quint32 id = qFromBigEndian<quint32>(after.constData() + second + 4);
    ASSERT_EQ(id, 0x80000002u);
    ASSERT_LE(second + 12 + qint64(size), after.size());
    EXPECT_EQ(qFromBigEndian<quint32>(after.constData() + second + 8),
        byteSum(after.mid(int(second) + 12, int(size))));
}
