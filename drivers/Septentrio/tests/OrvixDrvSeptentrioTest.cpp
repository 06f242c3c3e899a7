/*
 * Tests the built driver through its plugin interface: plain values, system definitions, cutting a
 * byte stream into packets, decoding a position and the setup widget. SBF blocks are composed by
 * hand with SbfBlock, cut by the runtime's packetizer and passed to its decoder. The fixture
 * creates a new runtime for each test, so buffered bytes and half-decoded epochs do not reach the
 * next one.
 */
#include "SeptentrioTestSupport.h"

#include "acquisition/drivers/DriverDiscovery.h"
#include "acquisition/io/PortControl.h"
#include "acquisition/packetizers/IPacketizer.h"
#include "data/raw/RawDataPos.h"
#include "decode/decoders/IDecoder.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace SeptentrioTestSupport;
using namespace Tvl::OrvixShared;
using Tvl::SurveyConfig::Devices::DecoderPacket;
using Tvl::SurveyConfig::Devices::sDriverSettings;

namespace {

// 345600000 ms are 345600 s, exactly four days into the week.
constexpr quint32 towMs = 345600000;
constexpr quint16 week = 2300;
constexpr double latitudeRad = 0.9;
constexpr double longitudeRad = 0.1;
constexpr double height = 45.5;

// PVTGeodetic revision 2: time, mode, error, then latitude and longitude in
// radians and the ellipsoidal height as doubles at 16, 24 and 32.
QByteArray pvtGeodetic(quint32 tow = towMs)
{
    // The block is 96 bytes long; one test below overwrites that length. The put() offsets count
    // from the start of the block, and put() can be chained.
    SbfBlock block(4007, 2, 96);
    block.put<quint32>(8, tow).put<quint16>(12, week);
    block.put<quint8>(14, 4).put<quint8>(15, 0);
    block.put<double>(16, latitudeRad).put<double>(24, longitudeRad).put<double>(32, height);
    block.put<float>(40, 47.0F);
    block.put<quint8>(74, 12);
    block.put<quint16>(78, 15);
    return block.bytes();
}

// PosCovGeodetic: the ten covariance floats from offset 16.
QByteArray posCovGeodetic(quint32 tow = towMs)
{
    // Both helpers default to the same time and week, so their blocks belong to one epoch and the
    // decoder can combine them.
    SbfBlock block(5906, 0, 56);
    block.put<quint32>(8, tow).put<quint16>(12, week);
    block.put<quint8>(14, 4);
    // Only the first three of the ten floats are set. All three are exact in binary, with the
    // roots 0.25, 0.5 and 1.
    block.put<float>(16, 0.0625F).put<float>(20, 0.25F).put<float>(24, 1.0F);
    return block.bytes();
}

Tvl::IO::ByteVector toVector(const QByteArray &bytes)
{
    return Tvl::IO::ByteVector(bytes.begin(), bytes.end());
}

QByteArray toBytes(const Tvl::IO::DataMessage_Ptr &packet)
{
    // This constructor copies the bytes, so the result stays valid after the packet is released.
    return QByteArray(reinterpret_cast<const char *>(packet->bytes.data()),
        static_cast<int>(packet->bytes.size()));
}

Tvl::SurveyConfig::Devices::DecodeResult decode(
    Tvl::SurveyConfig::Devices::IDecoder &decoder, const QByteArray &bytes)
{
    DecoderPacket packet;
    packet.deviceId = 3;
    packet.timeTag = 1707350390.0;
    // Only the data pointer is handed over. A temporary passed as bytes lives until the caller's
    // full expression ends, so the pointer is valid throughout decode().
    packet.bytes = bytes.constData();
    packet.byteCount = bytes.size();
    return decoder.decode(packet);
}

class OrvixDrvSeptentrioTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_driver = driver();
        // A fatal failure in SetUp() makes GoogleTest skip the test body, so the tests can use
        // m_driver without checking it.
        ASSERT_NE(m_driver, nullptr) << "the built driver is not in the program folder";
        m_runtime = m_driver->createInstance(m_driver->getDefaultDeviceSettings());
        ASSERT_NE(m_runtime.packetizer, nullptr);
        m_runtime.packetizer->init(3, 0.0);
    }

    std::vector<QByteArray> cut(const QByteArray &bytes)
    {
        std::vector<QByteArray> result;
        // The packetizer keeps incomplete input between calls, so a test can feed a block in
        // pieces through repeated calls of cut().
        for (const auto &packet : m_runtime.packetizer->packetize(toVector(bytes), 10.0, 1.0)) {
            result.push_back(toBytes(packet));
        }
        return result;
    }

    DriverInterface *m_driver = nullptr;
    DriverRuntime m_runtime;
};

TEST(SeptentrioCrcTest, PublishedCheckValue)
{
    // This is the check value for a CRC that starts at zero; starting at 0xFFFF would give 0x29B1
    // for the same digits.
    EXPECT_EQ(crc16Ccitt(QByteArrayLiteral("123456789")), 0x31C3);
}

TEST_F(OrvixDrvSeptentrioTest, PlainValues)
{
    // Without this flag the test would pass when no description has the driver's key, since the
    // checks inside the loop would not run.
    bool found = false;
    for (const DriverDescription &d : driverDescriptions()) {
        if (d.fileName == driverKey) {
            found = true;
            EXPECT_EQ(d.displayName, QStringLiteral("Septentrio SBF"));
            EXPECT_EQ(d.systemKind, 1);
        }
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(m_driver->getDescription(),
        QStringLiteral("This driver reads various SBF Blocks from a Septentrio GPS system."));
    // Three bits, 0x10, 0x04 and 0x01, for the three device type flags in the profile.
    EXPECT_EQ(m_driver->getDeviceType(), 0x15);
    EXPECT_EQ(m_driver->getSupportedPortTypes(), 0);
    EXPECT_TRUE(m_driver->getIcon().isNull());
    EXPECT_EQ(m_runtime.packetizer->kind(), 15);
    EXPECT_EQ(m_runtime.decoder->kind(), 128);
    // makeRuntime() sets no worker.
    EXPECT_EQ(m_runtime.worker, nullptr);

    const sDriverSettings settings = m_driver->getDefaultDeviceSettings();
    EXPECT_EQ(settings.timeTagMethod, 2);
    EXPECT_EQ(settings.useCheckSum, 0);
    // An empty map is what SBFControlSetup::fromMap() takes for a new device, so the defaults
    // apply.
    EXPECT_TRUE(settings.detailedSettings.isEmpty());
    const auto port = m_driver->getDefaultPortProperties();
    EXPECT_EQ(port.connectionType, 4);
    EXPECT_EQ(port.networkPorts, (std::set<int32_t> { 28784 }));
}

TEST_F(OrvixDrvSeptentrioTest, SystemDefinitions)
{
    const auto systems = m_driver->getSystemDefinitions(m_driver->getDefaultDeviceSettings());
    // Fatal, because the loop below indexes four entries.
    ASSERT_EQ(systems.size(), 4);
    const struct
    {
        const char *name;
        qint32 kind;
        bool primary;
        // 0x41 and 0x03 share the bit 0x01 for ErrorObservations; 0x40 is then DiffAge and 0x02
        // PitchPositive.
        quint64 flags;
    } expected[] = { { "Position", 1, true, 0x41 }, { "Time", 6, false, 0 },
        { "Motion", 2, false, 0x03 }, { "Aux", 3, false, 0 } };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(systems[i].name, QString::fromLatin1(expected[i].name));
        EXPECT_EQ(systems[i].systemKind, expected[i].kind);
        EXPECT_EQ(systems[i].primary, expected[i].primary);
        EXPECT_EQ(systems[i].flags, expected[i].flags);
        EXPECT_EQ(systems[i].channelMode, 0);
    }
    const auto &aux = systems[3].observations;
    ASSERT_EQ(aux.size(), 6);
    EXPECT_EQ(aux[0].name, QStringLiteral("RangeToBase"));
    EXPECT_EQ(aux[0].obsType, 26);
    EXPECT_EQ(aux[0].unitCode, 100);
    // These belong to the entries from index 1 on, hence i - 1 below. The codes are not
    // consecutive: ObsGeneric1 is 23, while ObsGeneric2 to ObsGeneric5 are 39 to 42.
    const qint32 types[] = { 23, 39, 40, 41, 42 };
    for (int i = 1; i < 6; ++i) {
        EXPECT_EQ(aux[i].obsType, types[i - 1]);
        EXPECT_EQ(aux[i].unitCode, 0);
    }
    EXPECT_EQ(aux[5].name, QStringLiteral("UpTime[sec]"));
}

TEST_F(OrvixDrvSeptentrioTest, ReplyOfSeveralLinesEndsAtItsFirstPrompt)
{
    const QByteArray reply = QByteArrayLiteral(
        "$R: gso\r\n  SBFOutput, Stream1, IP10, none, off\r\n  SBFOutput, Stream2, none, "
        "none, off\r\nIP11>");
    // " trailing>" also ends in a prompt character but does not begin like a reply. It must
    // produce no packet and must not spoil the block after it.
    const auto packets = cut(reply + QByteArrayLiteral(" trailing>") + pvtGeodetic());
    ASSERT_EQ(packets.size(), 2U);
    EXPECT_EQ(packets[0], reply);
    EXPECT_EQ(packets[1], pvtGeodetic());
}

TEST_F(OrvixDrvSeptentrioTest, BlocksAreCutByTheirLengthAcrossReads)
{
    const QByteArray both = pvtGeodetic() + posCovGeodetic();
    std::vector<QByteArray> packets;
    // The 152 bytes arrive in 22 reads, the last of 5 bytes. The 14th read covers bytes 91 to 97,
    // so it holds the end of the first block and the first two bytes of the second.
    for (int i = 0; i < both.size(); i += 7) {
        for (QByteArray &p : cut(both.mid(i, 7))) {
            packets.push_back(p);
        }
    }
    ASSERT_EQ(packets.size(), 2U);
    EXPECT_EQ(packets[0], pvtGeodetic());
    EXPECT_EQ(packets[1], posCovGeodetic());
}

TEST_F(OrvixDrvSeptentrioTest, PvtGeodeticDecodesToItsPosition)
{
    const auto packets = cut(pvtGeodetic() + posCovGeodetic());
    ASSERT_EQ(packets.size(), 2U);
    // The position block alone gives no item. The decoder holds its values until the covariance
    // block of the same epoch arrives, and the next call returns the finished position.
    EXPECT_TRUE(decode(*m_runtime.decoder, packets[0]).items.empty());
    const auto result = decode(*m_runtime.decoder, packets[1]);
    ASSERT_EQ(result.items.size(), 1U);
    const auto position = std::dynamic_pointer_cast<Tvl::Data::RawDataPos>(result.items[0]);
    ASSERT_NE(position, nullptr);
    // 0.9 and 0.1 rad in degrees.
    EXPECT_NEAR(position->getLatitude(), 51.566201561774090, 1e-12);
    EXPECT_NEAR(position->getLongitude(), 5.729577951308232, 1e-12);
    // The height needs no conversion from radians, so it is compared more strictly than the
    // angles.
    EXPECT_DOUBLE_EQ(position->getZ(), height);
}

TEST_F(OrvixDrvSeptentrioTest, BlockLongerThanItsPacketGivesNothing)
{
    QByteArray pvt = pvtGeodetic();
    // Claims 200 bytes while 96 are there.
    pvt[6] = char(200);
    EXPECT_TRUE(cut(pvt).empty());
    // Shows that a covariance block alone gives nothing, so the same check at the end can only
    // fail because of the block decoded in between.
    EXPECT_TRUE(decode(*m_runtime.decoder, posCovGeodetic()).items.empty());
    // Goes straight to the decoder, past the packetizer, so that the decoder has to notice the
    // wrong length itself.
    const auto result = decode(*m_runtime.decoder, pvt);
    EXPECT_TRUE(result.items.empty());
    // Nor is it kept as the value half of the epoch.
    EXPECT_TRUE(decode(*m_runtime.decoder, posCovGeodetic()).items.empty());
}

TEST_F(OrvixDrvSeptentrioTest, SetupWidgetStoresPositionWhenNothingIsRequested)
{
    sDriverSettings settings = m_driver->getDefaultDeviceSettings();
    Tvl::SurveyConfig::SurveyConfiguration configuration;
    std::unique_ptr<ISetupWidget> setup(m_driver->createSetupWidget(1, &settings, configuration));
    // ISetupWidget and QWidget are separate bases of the widget, so getting from one to the other
    // takes a dynamic_cast.
    auto *widget = dynamic_cast<QWidget *>(setup.get());
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->windowTitle(), QStringLiteral("Septentrio Driver Settings"));
    EXPECT_FALSE(widget->windowIcon().isNull());
    auto *rate = widget->findChild<QComboBox *>(QStringLiteral("cmbRate"));
    ASSERT_NE(rate, nullptr);
    ASSERT_EQ(rate->count(), 7);
    EXPECT_EQ(rate->itemText(6), QStringLiteral("50 Hz"));
    // A newly filled combo box stands at its first item, 1 Hz. Finding 10 shows that the defaults
    // were loaded into the form.
    EXPECT_EQ(rate->currentData().toInt(), 10);
    for (const char *name : { "cbPos", "cbAtt", "cbTimeAndStatus" }) {
        auto *box = widget->findChild<QCheckBox *>(QString::fromLatin1(name));
        ASSERT_NE(box, nullptr) << name;
        EXPECT_TRUE(box->isChecked());
        // Unticks each box in turn, so nothing is requested when store() runs and it has to switch
        // the position back on.
        box->click();
    }
    setup->store(&settings);
    const QVariantMap &stored = settings.detailedSettings;
    EXPECT_EQ(stored.size(), 5);
    EXPECT_TRUE(stored.value("RequestPosition").toBool());
    EXPECT_FALSE(stored.value("RequestAttitude").toBool());
    EXPECT_FALSE(stored.value("RequestTimeAndStatus").toBool());
    EXPECT_FALSE(stored.value("PassiveConnection").toBool());
    EXPECT_EQ(stored.value("OutputRate").toInt(), 10);
}

TEST_F(OrvixDrvSeptentrioTest, SetupWidgetPassiveAndUnlistedRate)
{
    sDriverSettings settings = m_driver->getDefaultDeviceSettings();
    // The rate 7 is not in the widget's list, while the passive key makes fromMap() read the whole
    // map.
    settings.detailedSettings = { { "PassiveConnection", true }, { "RequestPosition", true },
        { "RequestAttitude", false }, { "RequestTimeAndStatus", true }, { "OutputRate", 7 } };
    Tvl::SurveyConfig::SurveyConfiguration configuration;
    std::unique_ptr<ISetupWidget> setup(m_driver->createSetupWidget(1, &settings, configuration));
    auto *widget = dynamic_cast<QWidget *>(setup.get());
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(widget->findChild<QRadioButton *>(QStringLiteral("rbPassive"))->isChecked());
    EXPECT_FALSE(widget->findChild<QComboBox *>(QStringLiteral("cmbRate"))->isEnabled());
    EXPECT_TRUE(widget->findChild<QLabel *>(QStringLiteral("lbPassive"))->isEnabled());
    EXPECT_EQ(widget->findChild<QComboBox *>(QStringLiteral("cmbRate"))->currentIndex(), -1);
    setup->store(&settings);
    // With no rate selected currentData() is invalid and converts to 0, which replaces the stored
    // 7.
    EXPECT_EQ(settings.detailedSettings.value("OutputRate").toInt(), 0);
    EXPECT_TRUE(settings.detailedSettings.value("PassiveConnection").toBool());

    // click() emits clicked, which updates the enabled states; setChecked() would not.
    widget->findChild<QRadioButton *>(QStringLiteral("rbActive"))->click();
    EXPECT_TRUE(widget->findChild<QComboBox *>(QStringLiteral("cmbRate"))->isEnabled());
    EXPECT_FALSE(widget->findChild<QLabel *>(QStringLiteral("lbPassive"))->isEnabled());
}

} // namespace
