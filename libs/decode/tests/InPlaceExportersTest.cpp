#include "decode/export/PointExporterHypackHs2.h"
#include "decode/export/PointExporterKMAll.h"
#include "decode/export/PointExporterKongsbergAll.h"
#include "decode/export/PointExporterWASSP.h"
#include "decode/export/PointExporterFactory.h"
#include "decode/files/FileTypes.h"
#include "decode/pds/ResultExporter.h"
#include "decode/sp/WrittenHeights.h"

#include "TestBytes.h"
#include "WASSPTestPackets.h"
#include "data/results/PingResult.h"
#include "platform/hs2/Hs2KitSimulated.h"
#include "platform/pds/PdsKitSimulated.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace Tvl::Decode;
using Tvl::Data::PingBeam;
using Tvl::Data::PingResult;
using Tvl::Platform::Hs2KitSimulated;
using Tvl::Platform::PdsKitSimulated;

namespace {

PingResult pingOfPoints(const std::vector<std::pair<int, quint8>> &points)
{
    PingResult ping;
    ping.time = 1600000000.0;
    for (const auto &p : points) {
        PingBeam beam;
        beam.beamNumber = p.first;
        beam.flags = p.second;
        ping.beams.push_back(beam);
    }
    ping.updateBeamsFromHeader();
    return ping;
}

// A little-endian XYZ 88 datagram of a model 2040 with the given beam count, written from the
// published layout: 4-byte length, STX, 'X', header to byte 36 of the datagram, 20 bytes per
// beam, a spare byte, ETX and the byte sum between STX and ETX.
QByteArray xyzDatagram(int beams)
{
    QByteArray d(36 + 20 * beams + 4, '\0');
    d[0] = 0x02;
    d[1] = 'X';
    TestBytes::putU16(d, 2, 2040);
    TestBytes::putU16(d, 24, quint16(beams));
    for (int i = 0; i < beams; ++i) {
        const int beam = 36 + 20 * i;
        TestBytes::putF32(d, beam, 10.0f + i);
        d[beam + 16] = 0x00; // detection: amplitude, valid
        d[beam + 17] = 0x00; // cleaning: none
    }
    d[d.size() - 3] = 0x03;
    quint16 sum = 0;
    for (int i = 1; i < d.size() - 3; ++i)
        sum = quint16(sum + quint8(d[i]));
    TestBytes::putU16(d, d.size() - 2, sum);
    QByteArray record(4, '\0');
    TestBytes::putU32(record, 0, quint32(d.size()));
    return record + d;
}

quint16 byteSum(const QByteArray &datagram)
{
    quint16 sum = 0;
    for (int i = 5; i < datagram.size() - 3; ++i)
        sum = quint16(sum + quint8(datagram[i]));
    return sum;
}

} // namespace

TEST(KongsbergInPlaceTest, BeamNumberZeroEditsBeamZero)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("line.all");
    const QByteArray other("unrelated bytes");
    const QByteArray datagram = xyzDatagram(3);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(other + datagram + other);
    }
    PointExporterKongsbergAll exporter;
    EXPECT_FALSE(exporter.open(path, IPointExporter::ModeCreate, 255, true));
    ASSERT_TRUE(exporter.open(path, IPointExporter::ModeUpdate, 255, true));
    EXPECT_FALSE(exporter.writePing(pingOfPoints({})));
    PingResult ping = pingOfPoints({ { 0, PingResult::BeamFlagRejected }, { 3, 0 } });
    ping.recordPosition = other.size();
    ping.recordLength = datagram.size();
    EXPECT_TRUE(exporter.updatePing(ping));
    // a beam outside the datagram refuses the ping, which stays as it was
    PingResult outside = pingOfPoints({ { 4, PingResult::BeamFlagRejected } });
    outside.recordPosition = other.size();
    outside.recordLength = datagram.size();
    EXPECT_FALSE(exporter.updatePing(outside));
    exporter.close(IPointExporter::CloseNormal);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray after = file.readAll();
    ASSERT_EQ(after.size(), 2 * other.size() + datagram.size());
    EXPECT_TRUE(after.startsWith(other));
    EXPECT_TRUE(after.endsWith(other));
    const QByteArray edited = after.mid(other.size(), datagram.size());
    EXPECT_EQ(qint8(edited[4 + 36 + 17]), -1); // beam 0 rejected by cleaning
    EXPECT_EQ(qint8(edited[4 + 36 + 20 + 17]), 0);
    EXPECT_EQ(qint8(edited[4 + 36 + 40 + 17]), 0);
    EXPECT_EQ(qFromLittleEndian<quint16>(edited.constData() + edited.size() - 2), byteSum(edited));
}

TEST(PdsInPlaceTest, FlagWords)
{
    using PDS::ResultExporter;
    const struct
    {
        quint32 word;
        quint8 point;
        quint32 expected;
    } cases[] = {
        { 0x0, 0x01 | 0x04, 0x10000 },
        { 0x0, 0x01, 0x8000 },
        { 0x10000, 0x00, 0x80000000u }, // the manual mark would still read rejected
        { 0x0, 0x00, 0x0 },
        { 0x300, 0x01, 0x300 }, // above 255 without bit 31: already rejected
        { 0x80000300u, 0x01, 0x8300 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(ResultExporter::editedWord(c.word, c.point), c.expected) << std::hex << c.word;
}

TEST(PdsInPlaceTest, BlocksUpdatedByPingTime)
{
    auto kit = std::make_unique<PdsKitSimulated>();
    PdsKitSimulated *simulated = kit.get();
    PdsKitSimulated::File file;
    PdsKitSimulated::Device device;
    PdsKitSimulated::Block block;
    block.timeMilliseconds = 1600000000000.0;
    block.setDouble(507, 2.0).setUInts(606, { 0, 0x10000, 0 }).setFloats(605, { -5, -6, -7 });
    device.blocks = { block };
    file.devices[1011] = { device };
    simulated->addFile("a.pds", file);

    PDS::ResultExporter exporter(std::move(kit));
    EXPECT_FALSE(exporter.open("a.pds", IPointExporter::ModeCreate, 255, true));
    ASSERT_TRUE(exporter.open("a.pds", IPointExporter::ModeUpdate, 255, true));
    PingResult ping = pingOfPoints({ { 1, 0x01 | 0x04 }, { 2, 0x00 }, { 3, 0x01 } });
    ping.systemId = 101;
    // The ping's record: the block's flag words, then its values, little-endian.
    EXPECT_EQ(exporter.recordOf(ping).toHex().toStdString(),
        "00000000" "00000100" "00000000" "0000a0c0" "0000c0c0" "0000e0c0");
    EXPECT_TRUE(exporter.updatePing(ping));
    EXPECT_EQ(exporter.recordOf(ping).toHex().toStdString(),
        "00000100" "00000080" "00800000" "0000a0c0" "0000c0c0" "0000e0c0");
    PingResult noBlock = ping;
    noBlock.time += 10.0;
    EXPECT_TRUE(exporter.recordOf(noBlock).isEmpty());
    EXPECT_TRUE(exporter.updatePing(noBlock));
    exporter.close(IPointExporter::CloseNormal);

    const auto &stored = simulated->file("a.pds")->devices.at(1011)[0].blocks[0].elements.at(606);
    ASSERT_EQ(stored.second.size(), 12);
    const auto *words = reinterpret_cast<const quint32 *>(stored.second.constData());
    EXPECT_EQ(words[0], 0x10000u);
    EXPECT_EQ(words[1], 0x80000000u);
    EXPECT_EQ(words[2], 0x8000u);
}

TEST(Hs2InPlaceTest, FlagBufferAndKitAbsent)
{
    auto kit = std::make_unique<Hs2KitSimulated>();
    Hs2KitSimulated *simulated = kit.get();
    simulated->addFile("a.hs2", { QByteArray(10, 'a'), QByteArray(10, 'b') });
    PointExporterHypackHs2 exporter(std::move(kit), QStringLiteral("/nonexistent/program"));
    EXPECT_TRUE(exporter.checkAccess().startsWith("Can not write to folder '"));
    EXPECT_EQ(exporter.defaultSuffix(), QStringLiteral("h2s"));
    EXPECT_FALSE(exporter.open("a.hs2", IPointExporter::ModeCreate, 255, true));
    ASSERT_TRUE(exporter.open("a.hs2", IPointExporter::ModeUpdate, 255, true));
    PingResult ping = pingOfPoints({ { 1, 0x00 }, { 10000, 0x00 }, { 10001, 0x00 }, { 0, 0x00 } });
    ping.storedRecordPosition = 1;
    EXPECT_TRUE(exporter.updatePing(ping));
    const QByteArray flags = simulated->writtenFlags(1);
    ASSERT_EQ(flags.size(), 10000);
    EXPECT_EQ(flags[0], 0);
    EXPECT_EQ(flags[9999], 0);
    EXPECT_EQ(flags.count('\x01'), 9998); // beams without a point stay rejected
    EXPECT_TRUE(exporter.close(IPointExporter::CloseNormal));
    EXPECT_EQ(simulated->updateCount(), 1);

    PointExporterHypackHs2 withoutKit(nullptr, QString());
    EXPECT_FALSE(withoutKit.open("a.hs2", IPointExporter::ModeUpdate, 255, true));
}

TEST(WasspInPlaceTest, CorrectedBathymetryTakesStatesAndHeightsOtherPacketsStay)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("line.wmbf");
    const QByteArray other("unrelated bytes");
    const QByteArray bathy = WASSPTestPackets::corrected(WASSPTestPackets::twoBeams);
    const QByteArray targets = WASSPTestPackets::targets({ { 1.0f, 2.0f, -5.0f } }, { 128 });
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(other + bathy + targets + other);
    }
    const std::unique_ptr<IPointExporter> made
        = createPointExporter(FileType::Wassp, Tvl::Math::CRSDef(32631));
    ASSERT_NE(dynamic_cast<PointExporterWASSP *>(made.get()), nullptr);
    EXPECT_TRUE(made->updatesInPlace());
    PointExporterWASSP exporter;
    EXPECT_EQ(exporter.defaultSuffix(), QStringLiteral("wmbf"));
    EXPECT_FALSE(exporter.open(path, IPointExporter::ModeCreate, 255, true));
    ASSERT_TRUE(exporter.open(path, IPointExporter::ModeUpdate, 255, true));
    EXPECT_FALSE(exporter.writePing(pingOfPoints({})));

    // Beam 1 rejected and lowered by 0.5 m; beam 2 accepted, edited by 1 mm (kept as stored).
    PingResult ping = pingOfPoints({ { 1, PingResult::BeamFlagRejected }, { 2, 0 } });
    ping.beams[0].height = -20.25;
    ping.beams[0].verticalCorrection = -0.5f;
    ping.beams[0].flags |= PingResult::BeamFlagApplyCorrection;
    ping.beams[1].height = -21.0;
    ping.beams[1].verticalCorrection = -0.001f;
    ping.beams[1].flags |= PingResult::BeamFlagApplyCorrection;
    ping.recordPosition = other.size();
    ping.recordLength = bathy.size();
    EXPECT_TRUE(exporter.updatePing(ping));
    // The water-column packet has its own layout and is refused untouched.
    PingResult target = pingOfPoints({ { 1, PingResult::BeamFlagRejected } });
    target.recordPosition = other.size() + bathy.size();
    target.recordLength = targets.size();
    EXPECT_FALSE(exporter.updatePing(target));
    EXPECT_TRUE(exporter.close(IPointExporter::CloseNormal));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray after = file.readAll();
    ASSERT_EQ(after.size(), 2 * other.size() + bathy.size() + targets.size());
    EXPECT_TRUE(after.startsWith(other));
    EXPECT_TRUE(after.endsWith(targets + other));
    const QByteArray edited = after.mid(other.size(), bathy.size());
    EXPECT_EQ(edited.at(108 + 22), 0);
    EXPECT_FLOAT_EQ(TestBytes::f32(edited, 108 + 8), -20.75f);
    EXPECT_EQ(edited.at(108 + 32 + 22), 1);
    EXPECT_FLOAT_EQ(TestBytes::f32(edited, 108 + 32 + 8), -21.0f);
    // Nothing else in the packet moved.
    QByteArray expected = bathy;
    expected[108 + 22] = 0;
    expected[108 + 32 + 22] = 1;
    TestBytes::putF32(expected, 108 + 8, -20.75f);
    TestBytes::putF32(expected, 108 + 32 + 8, -21.0f);
    EXPECT_EQ(edited, expected);
}

namespace {

// What the project changed on a ping imported with its heights doubled.
enum class ProjectEdit
{
    None,
    RejectFirst,
    RaiseLastHalfMetre,
    RaisePingQuarterMetre
};

// Doubles every height, as a height scale of 2 at import does, then applies the edit.
void importDoubledAndEdit(PingResult &ping, ProjectEdit edit)
{
    ping.tdHeight *= 2.0;
    for (PingBeam &beam : ping.beams)
        beam.height *= 2.0;
    switch (edit) {
    case ProjectEdit::None:
        break;
    case ProjectEdit::RejectFirst:
        ping.beams.front().flags = PingResult::BeamFlagRejected | 0x04;
        break;
    case ProjectEdit::RaiseLastHalfMetre:
        ping.beams.back().verticalCorrection = 0.5f;
        ping.beams.back().flags |= PingResult::BeamFlagApplyCorrection;
        break;
    case ProjectEdit::RaisePingQuarterMetre:
        ping.verticalCorrection = 0.25f;
        ping.flags |= PingResult::FlagApplyCorrections;
        break;
    }
}

} // namespace

// Only the project's edits reach the packet: the import's height scale stays out of it.
TEST(WasspInPlaceTest, OnlyTheProjectsEditsReachThePacket)
{
    const QByteArray bathy = WASSPTestPackets::corrected(WASSPTestPackets::twoBeams);
    QByteArray rejected = bathy;
    rejected[108 + 22] = 0;
    QByteArray raised = bathy;
    TestBytes::putF32(raised, 108 + 32 + 8, -20.5f); // -21.0 + 0.5
    QByteArray pingRaised = bathy;
    TestBytes::putF32(pingRaised, 108 + 8, -20.0f); // -20.25 + 0.25
    TestBytes::putF32(pingRaised, 108 + 32 + 8, -20.75f); // -21.0 + 0.25
    const struct
    {
        const char *name;
        ProjectEdit edit;
        QByteArray expected;
    } cases[] = {
        { "no edit", ProjectEdit::None, bathy },
        { "state edit", ProjectEdit::RejectFirst, rejected },
        { "beam raised 0.5 m", ProjectEdit::RaiseLastHalfMetre, raised },
        { "ping raised 0.25 m", ProjectEdit::RaisePingQuarterMetre, pingRaised },
    };
    for (const auto &c : cases) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath("line.wmbf");
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bathy);
        }
        // The stored states: beam 1 accepted, beam 2 rejected.
        PingResult ping = pingOfPoints({ { 1, 0 }, { 2, PingResult::BeamFlagRejected | 0x02 } });
        ping.beams[0].height = -20.25;
        ping.beams[1].height = -21.0;
        ping.recordPosition = 0;
        ping.recordLength = bathy.size();
        importDoubledAndEdit(ping, c.edit);

        PointExporterWASSP exporter;
        ASSERT_TRUE(exporter.open(path, IPointExporter::ModeUpdate, 255, true));
        EXPECT_TRUE(exporter.updatePing(ping)) << c.name;
        EXPECT_TRUE(exporter.close(IPointExporter::CloseNormal));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll() == c.expected) << c.name;
    }
}

// Only the project's edits reach the block: the reference height and the values keep the
// import's height scale out.
TEST(PdsInPlaceTest, OnlyTheProjectsEditsReachTheBlock)
{
    PdsKitSimulated::Block block;
    block.timeMilliseconds = 1600000000000.0;
    block.setDouble(507, 2.0).setUInts(606, { 0, 0, 0 }).setFloats(605, { -5, -6, -7 });
    PdsKitSimulated::Block rejected = block;
    rejected.setUInts(606, { 0x10000, 0, 0 });
    PdsKitSimulated::Block raised = block;
    raised.setFloats(605, { -5, -6, -6.5f }); // -7 + 0.5
    PdsKitSimulated::Block pingRaised = block;
    pingRaised.setFloats(605, { -4.75f, -5.75f, -6.75f }); // each + 0.25
    const struct
    {
        const char *name;
        ProjectEdit edit;
        const PdsKitSimulated::Block &expected;
    } cases[] = {
        { "no edit", ProjectEdit::None, block },
        { "state edit", ProjectEdit::RejectFirst, rejected },
        { "beam raised 0.5 m", ProjectEdit::RaiseLastHalfMetre, raised },
        { "ping raised 0.25 m", ProjectEdit::RaisePingQuarterMetre, pingRaised },
    };
    for (const auto &c : cases) {
        auto kit = std::make_unique<PdsKitSimulated>();
        PdsKitSimulated *simulated = kit.get();
        PdsKitSimulated::Device device;
        device.blocks = { block };
        PdsKitSimulated::File file;
        file.devices[1011] = { device };
        simulated->addFile("a.pds", file);

        // As the reader gives it: reference height 2, beam heights 2 plus the values.
        PingResult ping = pingOfPoints({ { 1, 0 }, { 2, 0 }, { 3, 0 } });
        ping.systemId = 101;
        ping.tdHeight = 2.0;
        ping.beams[0].height = -3.0;
        ping.beams[1].height = -4.0;
        ping.beams[2].height = -5.0;
        importDoubledAndEdit(ping, c.edit);

        PDS::ResultExporter exporter(std::move(kit));
        ASSERT_TRUE(exporter.open("a.pds", IPointExporter::ModeUpdate, 255, true));
        EXPECT_TRUE(exporter.updatePing(ping)) << c.name;
        exporter.close(IPointExporter::CloseNormal);
        const auto &stored = simulated->file("a.pds")->devices.at(1011)[0].blocks[0].elements;
        EXPECT_TRUE(stored == c.expected.elements) << c.name;
    }
}

namespace {

// A project's ping over time: each state is exported in place in turn.
enum class PingState
{
    Original,
    PingUpQuarter, // the ping 0.25 m up
    PingUpHalfBeamUpHalfFirstRejected, // 0.5 m in all, its last beam 0.5 m more, beam 1 rejected
};

void setState(PingResult &ping, PingState state)
{
    if (state == PingState::Original)
        return;
    ping.verticalCorrection = state == PingState::PingUpQuarter ? 0.25f : 0.5f;
    ping.flags |= PingResult::FlagApplyCorrections;
    if (state == PingState::PingUpHalfBeamUpHalfFirstRejected) {
        ping.beams.back().verticalCorrection = 0.5f;
        ping.beams.back().flags |= PingResult::BeamFlagApplyCorrection;
        ping.beams.front().flags |= PingResult::BeamFlagRejected | 0x04;
    }
}

// Exports each state in place, with the heights written before kept between the exports.
template <typename Export>
void exportStates(const PingResult &original, const std::vector<PingState> &states, Export write)
{
    Tvl::Sp::WrittenHeights written;
    for (const PingState state : states) {
        PingResult ping = original;
        setState(ping, state);
        // Records are not compared here: each ping is as the last export left it.
        PingResult since;
        Tvl::Sp::WrittenHeights::beyond(ping, *written.heldBy(ping, QByteArray()), since);
        if (write(since))
            written.noteWritten(ping, QByteArray(), QByteArray());
    }
}

} // namespace

// Two exports write each height edit once: the source equals one export of the last state
// onto the original, and an edit undone is taken back out.
TEST(InPlaceExportTwiceTest, WasspAndPdsTakeEachHeightEditOnce)
{
    using S = PingState;
    const std::vector<PingState> further { S::PingUpQuarter, S::PingUpHalfBeamUpHalfFirstRejected };
    const std::vector<PingState> last { S::PingUpHalfBeamUpHalfFirstRejected };
    const std::vector<PingState> undone { S::PingUpQuarter, S::Original };

    const QByteArray bathy = WASSPTestPackets::corrected(WASSPTestPackets::twoBeams);
    PingResult wassp = pingOfPoints({ { 1, 0 }, { 2, PingResult::BeamFlagRejected | 0x02 } });
    wassp.beams[0].height = -20.25;
    wassp.beams[1].height = -21.0;
    wassp.recordLength = bathy.size();
    const auto wasspAfter = [&](const std::vector<PingState> &states) {
        QTemporaryDir dir;
        const QString path = dir.filePath("line.wmbf");
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bathy) != bathy.size())
            return QByteArray();
        file.close();
        PointExporterWASSP exporter;
        exportStates(wassp, states, [&](const PingResult &ping) {
            const bool ok = exporter.open(path, IPointExporter::ModeUpdate, 255, true)
                && exporter.updatePing(ping);
            return exporter.close(IPointExporter::CloseNormal) && ok;
        });
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    QByteArray wasspLast = bathy;
    wasspLast[108 + 22] = 0; // beam 1 rejected
    TestBytes::putF32(wasspLast, 108 + 8, -19.75f); // -20.25 + 0.5
    TestBytes::putF32(wasspLast, 108 + 32 + 8, -20.0f); // -21.0 + 0.5 + 0.5
    EXPECT_TRUE(wasspAfter(last) == wasspLast);
    EXPECT_TRUE(wasspAfter(further) == wasspLast);
    EXPECT_TRUE(wasspAfter(undone) == bathy);

    PdsKitSimulated::Block block;
    block.timeMilliseconds = 1600000000000.0;
    block.setDouble(507, 2.0).setUInts(606, { 0, 0, 0 }).setFloats(605, { -5, -6, -7 });
    PingResult pds = pingOfPoints({ { 1, 0 }, { 2, 0 }, { 3, 0 } });
    pds.systemId = 101;
    pds.tdHeight = 2.0;
    pds.beams[0].height = -3.0;
    pds.beams[1].height = -4.0;
    pds.beams[2].height = -5.0;
    const auto pdsAfter = [&](const std::vector<PingState> &states) {
        auto kit = std::make_unique<PdsKitSimulated>();
        PdsKitSimulated *simulated = kit.get();
        PdsKitSimulated::Device device;
        device.blocks = { block };
        PdsKitSimulated::File file;
        file.devices[1011] = { device };
        simulated->addFile("a.pds", file);
        PDS::ResultExporter exporter(std::move(kit));
        exportStates(pds, states, [&](const PingResult &ping) {
            const bool ok = exporter.open("a.pds", IPointExporter::ModeUpdate, 255, true)
                && exporter.updatePing(ping);
            return exporter.close(IPointExporter::CloseNormal) && ok;
        });
        return simulated->file("a.pds")->devices.at(1011)[0].blocks[0].elements;
    };
    PdsKitSimulated::Block pdsLast = block;
    pdsLast.setUInts(606, { 0x10000, 0, 0 }).setFloats(605, { -4.5f, -5.5f, -6.0f });
    EXPECT_TRUE(pdsAfter(last) == pdsLast.elements);
    EXPECT_TRUE(pdsAfter(further) == pdsLast.elements);
    EXPECT_TRUE(pdsAfter(undone) == block.elements);
}

namespace {

// One ping exported into an open PDS file as Export Edits does it: judged by its record,
// what the record will hold noted before the write; a ping without a block notes nothing.
bool exportJudged(PDS::ResultExporter &exporter, Tvl::Sp::WrittenHeights &written,
    const PingResult &ping)
{
    using Tvl::Sp::WrittenHeights;
    const QByteArray before = exporter.recordOf(ping);
    if (before.isEmpty())
        return exporter.updatePing(ping);
    WrittenHeights::Heights held;
    const quint64 checksum = WrittenHeights::checksumOf(before);
    if (written.judge(ping.recordPosition, checksum, false, held) != WrittenHeights::Verdict::Held)
        return false;
    PingResult edits;
    WrittenHeights::beyond(ping, held, edits);
    const QByteArray after = exporter.updatedRecordOf(edits);
    if (after.isEmpty())
        return false;
    written.note(ping.recordPosition, checksum, held, WrittenHeights::checksumOf(after),
        WrittenHeights::afterWrite(ping, held, edits, exporter.heightUnitsPerMetre(edits)), 0);
    return exporter.updatePing(edits);
}

} // namespace

// A copy that lacks a ping's block takes nothing of its edit and leaves the full file all of it.
TEST(PdsInPlaceTest, ACopyWithoutAPingsBlockLeavesTheFullFileItsEdit)
{
    auto kit = std::make_unique<PdsKitSimulated>();
    PdsKitSimulated *simulated = kit.get();
    PdsKitSimulated::Block block;
    block.timeMilliseconds = 1600000000000.0;
    block.setDouble(507, 2.0).setUInts(606, { 0, 0, 0 }).setFloats(605, { -5, -6, -7 });
    PdsKitSimulated::Device device;
    device.blocks = { block };
    PdsKitSimulated::File full;
    full.devices[1011] = { device };
    simulated->addFile("full.pds", full);
    PdsKitSimulated::Device empty;
    PdsKitSimulated::File copy;
    copy.devices[1011] = { empty };
    simulated->addFile("copy.pds", copy);

    PingResult ping = pingOfPoints({ { 1, 0 }, { 2, 0 }, { 3, 0 } });
    ping.systemId = 101;
    ping.recordPosition = 4;
    ping.verticalCorrection = 0.5f;
    ping.flags |= PingResult::FlagApplyCorrections;
    ping.updateBeamsFromHeader();

    Tvl::Sp::WrittenHeights written;
    PDS::ResultExporter exporter(std::move(kit));
    ASSERT_TRUE(exporter.open("copy.pds", IPointExporter::ModeUpdate, 255, true));
    EXPECT_TRUE(exportJudged(exporter, written, ping));
    exporter.close(IPointExporter::CloseNormal);
    EXPECT_TRUE(written.empty());

    for (int time = 0; time < 2; ++time) {
        ASSERT_TRUE(exporter.open("full.pds", IPointExporter::ModeUpdate, 255, true));
        EXPECT_TRUE(exportJudged(exporter, written, ping));
        exporter.close(IPointExporter::CloseNormal);
        PdsKitSimulated::Block raised = block;
        raised.setFloats(605, { -4.5f, -5.5f, -6.5f });
        EXPECT_TRUE(simulated->file("full.pds")->devices.at(1011)[0].blocks[0].elements
            == raised.elements)
            << time;
    }
}
