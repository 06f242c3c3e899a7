#include "Reson7KTestSupport.h"

#include "drivers/seabat7k/Seabat7KSettings.h"

#include "acquisition/drivers/DriverDiscovery.h"
#include "acquisition/io/PortControl.h"
#include "acquisition/packetizers/IPacketizer.h"
#include "decode/decoders/IDecoder.h"
#include "surveyconfig/DeviceDecodeSetup.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QCheckBox>
#include <QComboBox>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace Reson7KTestSupport;
using namespace Tvl::OrvixShared;
using Tvl::SurveyConfig::Devices::sDriverSettings;

namespace {

class OrvixDriverResonSeabat7KTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_driver = driver();
        ASSERT_NE(m_driver, nullptr) << "the built driver is not in the program folder";
    }
    DriverInterface *m_driver = nullptr;
};

TEST_F(OrvixDriverResonSeabat7KTest, IsListedAsAMultibeamDriver)
{
    bool found = false;
    for (const DriverDescription &d : driverDescriptions()) {
        if (d.fileName == driverKey) {
            found = true;
            EXPECT_EQ(d.displayName, QStringLiteral("Teledyne Reson Seabat 7K Multibeam"));
            EXPECT_EQ(d.systemKind, 4);
        }
    }
    EXPECT_TRUE(found);
    // The metadata must agree with what the loaded interface answers.
    EXPECT_EQ(m_driver->getName(), QStringLiteral("Teledyne Reson Seabat 7K Multibeam"));
    auto *object = dynamic_cast<QObject *>(m_driver);
    ASSERT_NE(object, nullptr);
    EXPECT_NE(object->qt_metacast("Tvl.Orvix.Driver.Interface"), nullptr);
    EXPECT_NE(object->qt_metacast("Tvl::OrvixShared::DriverInterface"), nullptr);
    EXPECT_NE(object->qt_metacast("OrvixDriverResonSeabat7K"), nullptr);
}

TEST_F(OrvixDriverResonSeabat7KTest, PlainValues)
{
    EXPECT_EQ(m_driver->getDescription(),
        QStringLiteral("This driver reads bathymetry/pos/motion from a Reson Seabat 7K."));
    EXPECT_EQ(m_driver->getVersion(), QStringLiteral("0.0.0.0"));
    EXPECT_FALSE(m_driver->getIcon().isNull());
    EXPECT_EQ(m_driver->getDeviceType(), 0x15);
    EXPECT_EQ(m_driver->getSupportedPortTypes(), 0);

    const sDriverSettings settings = m_driver->getDefaultDeviceSettings();
    EXPECT_EQ(settings.leadingValue, 1);
    EXPECT_EQ(settings.timeTagMethod, 2);
    EXPECT_EQ(settings.framingMethod, 0);
    EXPECT_EQ(settings.useCheckSum, 0);
    EXPECT_FALSE(settings.recordAllRawData);
    EXPECT_EQ(settings.detailedSettings.value("DefaultMessageCount").toInt(), 6);
    EXPECT_EQ(settings.detailedSettings.value("DefaultMessage6").toInt(), 1016);
    EXPECT_EQ(settings.detailedSettings.size(), 10);

    const auto port = m_driver->getDefaultPortProperties();
    EXPECT_EQ(port.connectionType, 4);
    EXPECT_EQ(port.networkIp, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(port.networkPorts, (std::set<int32_t> { 7000 }));
}

TEST_F(OrvixDriverResonSeabat7KTest, SystemsAndStreams)
{
    const auto systems = m_driver->getSystemDefinitions(m_driver->getDefaultDeviceSettings());
    ASSERT_EQ(systems.size(), 4);
    const QStringList names { "Reson-Pos", "Reson7K", "Reson-MRU", "Pan-Tilt" };
    const QList<qint32> kinds { 1, 4, 2, 3 };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(systems[i].name, names[i]);
        EXPECT_EQ(systems[i].systemKind, kinds[i]);
        EXPECT_EQ(systems[i].primary, i == 1);
    }
    const DriverSystemDef &motion = systems[2];
    EXPECT_EQ(motion.flags, 0x02u);
    EXPECT_EQ(motion.channelMode, 2);
    ASSERT_EQ(motion.channels.size(), 3);
    EXPECT_EQ(motion.channels[0].id, 1012);
    EXPECT_EQ(motion.channels[0].name, QStringLiteral("Pitch/Roll/Heave"));
    EXPECT_EQ(motion.channels[1].id, 1013);
    EXPECT_EQ(motion.channels[2].name, QStringLiteral("Attitude"));
    const DriverSystemDef &panTilt = systems[3];
    ASSERT_EQ(panTilt.observations.size(), 2);
    EXPECT_EQ(panTilt.observations[0].name, QStringLiteral("Pan"));
    EXPECT_EQ(panTilt.observations[0].obsType, 48);
    EXPECT_EQ(panTilt.observations[1].name, QStringLiteral("Draft"));
    EXPECT_EQ(panTilt.observations[1].obsType, 46);
    EXPECT_EQ(panTilt.observations[1].unitCode, 300);

    const auto streams = m_driver->getExtraRawStreams(m_driver->getDefaultDeviceSettings());
    ASSERT_EQ(streams.size(), 3);
    EXPECT_EQ(streams[0].name, QStringLiteral("Per Beam Intensity"));
    EXPECT_EQ(streams[1].streamId, 2);
    EXPECT_EQ(streams[1].recordTypes, (std::set<qint32> { 10027 }));
    EXPECT_EQ(streams[1].name, QStringLiteral("Snippets (7028)"));
    EXPECT_EQ(streams[2].recordTypes, (std::set<qint32> { 10028 }));
    EXPECT_EQ(streams[2].name, QStringLiteral("Normalized Snippets (7058)"));
}

TEST_F(OrvixDriverResonSeabat7KTest, InstanceHasPacketizerDecoderAndPortControl)
{
    const DriverRuntime runtime = m_driver->createInstance(m_driver->getDefaultDeviceSettings());
    ASSERT_TRUE(runtime.packetizer);
    EXPECT_EQ(runtime.packetizer->kind(), 7);
    ASSERT_TRUE(runtime.decoder);
    EXPECT_EQ(runtime.decoder->kind(), 104);
    EXPECT_TRUE(runtime.portControl);
    EXPECT_FALSE(runtime.worker);
    EXPECT_FALSE(runtime.port);
    EXPECT_EQ(m_driver->createOnlineWidget(m_driver->getDefaultDeviceSettings()), nullptr);
}

// The subscription of the default settings, written out from the request's
// field table: 36-byte network frame, 64-byte data record frame, the remote
// control header and six record ids, then a zero checksum: 132 + 4 x 6 = 156.
QByteArray defaultSubscription(quint16 transmissionId)
{
    LeBytes b(156);
    b.put<quint16>(0, 5).put<quint16>(2, 36).put<quint32>(4, 1).put<quint16>(8, 1);
    b.put<quint16>(10, transmissionId).put<quint32>(12, 156).put<quint32>(16, 120);
    b.put<quint16>(36, 5).put<quint16>(38, 60).put<quint32>(40, 0x0000FFFF);
    b.put<quint32>(44, 120).put<quint16>(66, 1).put<quint32>(68, 7500).put<quint32>(72, 7000);
    b.put<quint32>(100, 1051).put<quint32>(124, 6);
    const quint32 ids[] = { 7000, 7027, 1003, 1013, 1012, 1016 };
    for (int i = 0; i < 6; ++i) {
        b.put<quint32>(128 + 4 * i, ids[i]);
    }
    return b.bytes();
}

TEST_F(OrvixDriverResonSeabat7KTest, EveryConnectionSubscribes)
{
    const DriverRuntime runtime = m_driver->createInstance(m_driver->getDefaultDeviceSettings());
    Tvl::IO::PortControl &control = *runtime.portControl;
    control.setup(m_driver->getDefaultDeviceSettings().detailedSettings,
        m_driver->getDefaultPortProperties(), Tvl::SurveyConfig::DeviceDecodeSetup {});
    EXPECT_EQ(control.connectionChanged(0), defaultSubscription(1));
    EXPECT_TRUE(control.connectionChanged(1).isEmpty());
    EXPECT_EQ(control.connectionChanged(0), defaultSubscription(2));
    bool pass = false;
    EXPECT_TRUE(control.handlePackets({}, pass).isEmpty());
    EXPECT_TRUE(pass);
}

TEST_F(OrvixDriverResonSeabat7KTest, SnippetStreamsExtendTheSubscription)
{
    const DriverRuntime runtime = m_driver->createInstance(m_driver->getDefaultDeviceSettings());
    Tvl::SurveyConfig::DeviceDecodeSetup setup;
    setup.backscatterRecordIds = { 10027, 10028 };
    QVariantMap map = m_driver->getDefaultDeviceSettings().detailedSettings;
    map.insert("Device", 7125);
    map.insert("SystemEnumerator", 0x10002);
    runtime.portControl->setup(map, m_driver->getDefaultPortProperties(), setup);
    const QByteArray request = runtime.portControl->connectionChanged(0);
    // 132 + 4 x 8.
    ASSERT_EQ(request.size(), 164);
    EXPECT_EQ(u32(request, 12), 164u);
    EXPECT_EQ(u32(request, 16), 128u);
    EXPECT_EQ(u32(request, 44), 128u);
    EXPECT_EQ(u32(request, 72), 7125u);
    EXPECT_EQ(u16(request, 78), 2u);
    EXPECT_EQ(u32(request, 124), 8u);
    EXPECT_EQ(u32(request, 128 + 4 * 6), 7028u);
    EXPECT_EQ(u32(request, 128 + 4 * 7), 7058u);
    EXPECT_EQ(u32(request, 160), 0u);
}

class SetupWidgetTest : public OrvixDriverResonSeabat7KTest
{
protected:
    std::unique_ptr<QWidget> open(sDriverSettings &settings)
    {
        ISetupWidget *setup = m_driver->createSetupWidget(5, &settings, m_configuration);
        auto *widget = dynamic_cast<QWidget *>(setup);
        EXPECT_NE(widget, nullptr);
        return std::unique_ptr<QWidget>(widget);
    }
    static ISetupWidget &setupOf(QWidget &widget) { return *dynamic_cast<ISetupWidget *>(&widget); }

    Tvl::SurveyConfig::SurveyConfiguration m_configuration;
};

TEST_F(SetupWidgetTest, FormShowsTheStoredSettings)
{
    sDriverSettings settings = m_driver->getDefaultDeviceSettings();
    settings.detailedSettings.insert("Device", 52);
    settings.detailedSettings.insert("SystemEnumerator", 3);
    settings.detailedSettings.insert("ExtraMessageCount", 2);
    settings.detailedSettings.insert("ExtraMessage1", 7042);
    settings.detailedSettings.insert("ExtraMessage2", 1017);
    auto widget = open(settings);
    ASSERT_TRUE(widget);
    EXPECT_EQ(widget->objectName(), QStringLiteral("SetupWidget"));
    EXPECT_EQ(widget->windowTitle(), QStringLiteral("Teledyne Reson Seabat 7K"));
    auto *device = widget->findChild<QComboBox *>("cmbDevice");
    ASSERT_NE(device, nullptr);
    // <Auto>, five T-series heads, fourteen SeaBat numbers, two Odom models.
    EXPECT_EQ(device->count(), 22);
    EXPECT_EQ(device->itemText(0), QStringLiteral("<Auto>"));
    EXPECT_EQ(device->itemText(2), QStringLiteral("SeaBat T20 - Integrated dual head "));
    EXPECT_EQ(device->currentText(), QStringLiteral("SeaBat T50 - Integrated dual head "));
    EXPECT_EQ(widget->findChild<QComboBox *>("cmbSystemEnumerator")->currentText(),
        QStringLiteral("System Enumerator 3"));
    EXPECT_TRUE(widget->findChild<QCheckBox *>("cb7042")->isChecked());
    EXPECT_TRUE(widget->findChild<QCheckBox *>("cb1017")->isChecked());
    EXPECT_FALSE(widget->findChild<QCheckBox *>("cb7028")->isChecked());

    widget->findChild<QCheckBox *>("cb7007")->setChecked(true);
    sDriverSettings stored;
    stored.detailedSettings.insert("Unrelated", 1);
    setupOf(*widget).store(&stored);
    const Seabat7KSettings back = Seabat7KSettings::fromMap(
        stored.detailedSettings, Tvl::SurveyConfig::DeviceDecodeSetup {});
    EXPECT_EQ(back.deviceId, 52);
    EXPECT_EQ(back.systemEnumerator, 3);
    EXPECT_EQ(back.extraRecords, (QList<qint32> { 1017, 7007, 7042 }));
    EXPECT_FALSE(stored.detailedSettings.contains("Unrelated"));
}

TEST_F(SetupWidgetTest, UnknownDeviceAndNoBoxesStoreZeroAndNoExtras)
{
    sDriverSettings settings = m_driver->getDefaultDeviceSettings();
    settings.detailedSettings.insert("Device", 4242);
    auto widget = open(settings);
    ASSERT_TRUE(widget);
    EXPECT_EQ(widget->findChild<QComboBox *>("cmbDevice")->currentIndex(), -1);
    sDriverSettings stored;
    setupOf(*widget).store(&stored);
    EXPECT_EQ(stored.detailedSettings.value("Device").toInt(), 0);
    EXPECT_EQ(stored.detailedSettings.value("ExtraMessageCount").toInt(), 0);
    EXPECT_FALSE(stored.detailedSettings.contains("ExtraMessage1"));
    EXPECT_EQ(stored.detailedSettings.value("DefaultMessageCount").toInt(), 6);
}

} // namespace
