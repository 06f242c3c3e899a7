#include "acquisition/drivers/DriverFolder.h"
#include "acquisition/drivers/DriverInterface.h"
#include "acquisition/drivers/DriverPlugin.h"
#include "acquisition/packetizers/PacketizerR2Sonic.h"
#include "decode/decoders/IDecoder.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "testing/PacketCut.h"
#include "util/ByteWriter.h"

#include <QComboBox>
#include <QWidget>
#include <QtEndian>

#include <gtest/gtest.h>

#include <memory>

using namespace Tvl::OrvixShared;
using Tvl::SurveyConfig::Devices::sDriverSettings;

namespace {

DriverInterface *driver()
{
    static DriverPlugin plugin(QStringLiteral("OrvixDrv_R2Sonic.dll"), DriverFolder::programFolder());
    return plugin.driverInterface();
}

// One section: two-letter id, big-endian size counting its 4 head bytes, body.
QByteArray section(const char *id, const QByteArray &body)
{
    QByteArray bytes(4, '\0');
    bytes[0] = id[0];
    bytes[1] = id[1];
    qToBigEndian<quint16>(quint16(body.size() + 4), bytes.data() + 2);
    return bytes + body;
}

// A packet: name, big-endian size of the whole packet, 4 header bytes, sections.
QByteArray packet(const char *name, const QByteArray &sections)
{
    QByteArray bytes(12, '\0');
    std::copy(name, name + 4, bytes.data());
    qToBigEndian<quint32>(quint32(12 + sections.size()), bytes.data() + 4);
    bytes[8] = 'h';
    return bytes + sections;
}

// H0 body: model text at 0, ping number at 32, point count at 110.
QByteArray h0(quint32 ping, quint16 points)
{
    QByteArray body(112, '\0');
    Tvl::Util::ByteWriter writer(body, QSysInfo::BigEndian);
    writer.write("2024", 4);
    writer.seek(32);
    writer.u32(ping);
    writer.seek(110);
    writer.u16(points);
    return section("H0", body);
}

// D0 body: ping, total samples, first sample of the part, samples in the part.
QByteArray d0(quint32 ping, quint32 total, quint32 first, quint16 count)
{
    QByteArray body(48, '\0');
    qToBigEndian<quint32>(ping, body.data());
    qToBigEndian<quint32>(total, body.data() + 4);
    qToBigEndian<quint32>(first, body.data() + 8);
    qToBigEndian<quint16>(count, body.data() + 12);
    return section("D0", body);
}

QByteArray s1(quint32 ping, quint16 beam)
{
    QByteArray body(28, 's');
    qToBigEndian<quint32>(ping, body.data());
    qToBigEndian<quint16>(beam, body.data() + 4);
    return section("S1", body);
}

class PacketizerR2SonicTest : public testing::Test
{
protected:
    void SetUp() override { m_packetizer.init(1, 0.0); }

    std::vector<QByteArray> cut(const QByteArray &bytes)
    {
        return Tvl::Testing::cutPackets(m_packetizer, bytes);
    }

    Tvl::Decode::PacketizerR2Sonic m_packetizer;
};

TEST_F(PacketizerR2SonicTest, TwoBathymetryPacketsInOneChunkInOrder)
{
    const QByteArray first = packet("BTH0", h0(1, 2));
    const QByteArray second = packet("BTH0", h0(2, 2));
    const auto packets = cut(QByteArrayLiteral("zz") + first + second);
    ASSERT_EQ(packets.size(), 2U);
    EXPECT_EQ(packets[0], first);
    EXPECT_EQ(packets[1], second);
    EXPECT_EQ(m_packetizer.kind(), 23);
}

TEST_F(PacketizerR2SonicTest, TruePixPingInThreePartsIsJoined)
{
    const QByteArray part1 = packet("TPX0", h0(7, 256) + d0(7, 300, 0, 100));
    const QByteArray part2 = packet("TPX0", d0(7, 300, 100, 100));
    const QByteArray part3 = packet("TPX0", d0(7, 300, 200, 100));
    EXPECT_TRUE(cut(part1).empty());
    EXPECT_TRUE(cut(part2).empty());
    const auto packets = cut(part3);
    ASSERT_EQ(packets.size(), 1U);
    const QByteArray &joined = packets[0];
    const int expected = part1.size() + (part2.size() - 12) + (part3.size() - 12);
    ASSERT_EQ(joined.size(), expected);
    EXPECT_EQ(qFromBigEndian<quint32>(joined.constData() + 4), quint32(expected));
    EXPECT_EQ(joined.mid(8, part1.size() - 8), part1.mid(8));
    EXPECT_EQ(joined.mid(part1.size(), part2.size() - 12), part2.mid(12));
    EXPECT_EQ(joined.right(part3.size() - 12), part3.mid(12));
}

TEST_F(PacketizerR2SonicTest, SingleSnippetPartReachingTheLastBeamGoesAtOnce)
{
    const QByteArray ping = packet("SNI0", h0(9, 3) + s1(9, 0) + s1(9, 1) + s1(9, 2));
    const auto packets = cut(ping);
    ASSERT_EQ(packets.size(), 1U);
    EXPECT_EQ(packets[0], ping);
}

TEST_F(PacketizerR2SonicTest, NewPingDeliversTheIncompleteOneAndStrayPartsAreDropped)
{
    EXPECT_TRUE(cut(packet("TPX0", d0(4, 300, 100, 100))).empty());
    const QByteArray first = packet("TPX0", h0(5, 10) + d0(5, 300, 0, 100));
    EXPECT_TRUE(cut(first).empty());
    const auto packets = cut(packet("TPX0", h0(6, 10) + d0(6, 300, 0, 100)));
    ASSERT_EQ(packets.size(), 1U);
    EXPECT_EQ(packets[0], first);
}

TEST_F(PacketizerR2SonicTest, SizeBelowEightIsNoPacketAndOverfullBufferIsDropped)
{
    QByteArray broken = packet("BTH0", {});
    qToBigEndian<quint32>(4, broken.data() + 4);
    const QByteArray good = packet("AID0", QByteArray(8, 'a'));
    const auto packets = cut(broken + good);
    ASSERT_EQ(packets.size(), 1U);
    EXPECT_EQ(packets[0], good);

    QByteArray waiting = packet("WCD0", {});
    qToBigEndian<quint32>(200000, waiting.data() + 4);
    EXPECT_TRUE(cut(waiting + QByteArray(102400, 'w')).empty());
    EXPECT_TRUE(m_packetizer.bufferedBytes().empty());
}

TEST(OrvixDriverR2SonicTest, PlainValuesAndSetupWidget)
{
    DriverInterface *d = driver();
    ASSERT_NE(d, nullptr) << "the built driver is not in the program folder";
    EXPECT_EQ(d->getName(), QStringLiteral("R2Sonic Multibeam"));
    EXPECT_EQ(d->getDeviceType(), 0x05);
    EXPECT_FALSE(d->getIcon().isNull());
    const auto port = d->getDefaultPortProperties();
    EXPECT_EQ(port.connectionType, 2);
    EXPECT_EQ(port.networkPorts, (std::set<int32_t> { 4000 }));
    const auto streams = d->getExtraRawStreams(d->getDefaultDeviceSettings());
    ASSERT_EQ(streams.size(), 2);
    EXPECT_EQ(streams[1].name, QStringLiteral("Snippets (SNP0)"));
    EXPECT_EQ(streams[1].recordTypes, (std::set<qint32> { 10043 }));
    const auto systems = d->getSystemDefinitions(d->getDefaultDeviceSettings());
    ASSERT_EQ(systems.size(), 1);
    EXPECT_TRUE(systems[0].primary);
    const DriverRuntime runtime = d->createInstance(d->getDefaultDeviceSettings());
    EXPECT_EQ(runtime.packetizer->kind(), 23);
    EXPECT_EQ(runtime.decoder->kind(), 109);
    EXPECT_EQ(runtime.portControl, nullptr);

    sDriverSettings settings = d->getDefaultDeviceSettings();
    settings.detailedSettings = { { "Other", 2 } };
    Tvl::SurveyConfig::SurveyConfiguration configuration;
    std::unique_ptr<ISetupWidget> setup(d->createSetupWidget(1, &settings, configuration));
    auto *widget = dynamic_cast<QWidget *>(setup.get());
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->windowTitle(), QStringLiteral("R2Sonic"));
    auto *combo = widget->findChild<QComboBox *>(QStringLiteral("cmbBathySource"));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Bathymetry Packet [Default]"));
    setup->store(&settings);
    EXPECT_EQ(settings.detailedSettings, (QVariantMap { { "BathyFromTruePix", false } }));
    combo->setCurrentIndex(1);
    setup->store(&settings);
    EXPECT_TRUE(settings.detailedSettings.value("BathyFromTruePix").toBool());
}

} // namespace
