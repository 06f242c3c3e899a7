#include "FramedScreenTests.h"
#include "MessageBoxCatcher.h"

#include "acquisition/drivers/DriverConfiguration.h"
#include "acquisition/drivers/DriverDiscovery.h"
#include "surveyconfig/ConfigXml.h"
#include "surveyconfig/Creator.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/widgets/IOFactoryBase.h"
#include "surveyconfig/widgets/ITestWidget.h"
#include "surveyconfig/widgets/widgetDevice.h"
#include "surveyconfig/widgets/widgetSurveyConfig.h"
#include "testing/WidgetScreenshot.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <iostream>

using namespace Tvl::SurveyConfig;
using namespace Tvl::SurveyConfigWidgets;

namespace {

const QString kFull = QStringLiteral("OrvixDrv_FakeFull.dll");
const QString kTcp = QStringLiteral("OrvixDrv_FakeTcp.dll");
const QString kMissing = QStringLiteral("OrvixDrv_NotInstalled.dll");

template <typename T>
T *child(QWidget &parent, const char *name)
{
    T *found = parent.findChild<T *>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

QStringList itemTexts(QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts.append(combo->itemText(i));
    return texts;
}

Devices::Device makeDevice(int id, const QString &name, const QString &driver)
{
    Devices::Device device;
    device.setId(id);
    device.setName(name);
    device.setDllName(driver);
    return device;
}

// A vessel with a device of the full fake driver feeding a position system (slot 200) and
// an auxiliary system.
SurveyConfiguration configWithDevice(const QString &driver = kFull)
{
    SurveyConfiguration config = Creator().createConfiguration(QStringLiteral("Boat"));
    Devices::Device device = makeDevice(3, QStringLiteral("Fake"), driver);
    Devices::sPortProperties serial;
    serial.connectionType = Devices::ConnectionSerial;
    serial.serialPortNumber = 3;
    serial.portId = 3;
    device.setPortProperties(serial);
    config.devices.insertOrReplace(device);
    const int vehicle = config.vehicles.first().getId();
    Tvl::OrvixShared::addSystemForDevice(config, vehicle, 1, QStringLiteral("Fake Position"), 3, 200);
    Tvl::OrvixShared::addSystemForDevice(config, vehicle, 3, QStringLiteral("Fake Auxiliary"), 3, 0);
    config.prepareAfterLoad();
    return config;
}

class RecordingTestWidget : public ITestWidget
{
public:
    explicit RecordingTestWidget(QStringList *calls) : m_calls(calls) {}
    bool setupTest(const Devices::Device &device, const Devices::Device &sharedDevice,
        const SystemCollection &systems) override
    {
        m_calls->append(QStringLiteral("%1/%2/%3")
                            .arg(device.getName(), sharedDevice.getName())
                            .arg(systems.size()));
        return true;
    }

private:
    QStringList *m_calls;
};

class RecordingFactory : public IOFactoryBase
{
public:
    QStringList calls;
    ITestWidget *createTestWidget(QObject *) override { return new RecordingTestWidget(&calls); }
    QList<QPair<QString, QString>> getUDPAdaptors(bool includeAny, bool includeLoopBack) override
    {
        calls.append(QStringLiteral("adaptors %1 %2").arg(includeAny).arg(includeLoopBack));
        return { { QStringLiteral("Any Adaptor (0.0.0.0)"), QStringLiteral("0.0.0.0") } };
    }
    QList<QPair<QString, int>> getAvailableSerialPorts() override
    {
        calls.append(QStringLiteral("serial"));
        return { { QStringLiteral("COM3"), 3 } };
    }
};

class widgetDeviceTest : public ::testing::Test
{
protected:
    void load(const SurveyConfiguration &source, int flags = 0xF8)
    {
        config = source;
        page = std::make_unique<widgetDevice>(&config, flags, nullptr);
        page->setItem(config.devices.getDevice(3));
    }
    Devices::Device stored()
    {
        Devices::Device copy = *config.devices.getDevice(3);
        page->storeItem(&copy);
        return copy;
    }

    SurveyConfiguration config;
    std::unique_ptr<widgetDevice> page;
};

TEST_F(widgetDeviceTest, FormOfADecodingDriverWithSetupAndChecksum)
{
    load(configWithDevice());
    EXPECT_EQ(page->pageTitle(), "Device - Fake");
    EXPECT_EQ(page->getItemType(), ItemTypeDevice);
    EXPECT_EQ(child<QComboBox>(*page, "cmbDriver")->currentData().toString(), kFull);
    EXPECT_FALSE(child<QGroupBox>(*page, "gbIOSettings")->isHidden());
    EXPECT_EQ(itemTexts(child<QComboBox>(*page, "cmbIOType")),
        (QStringList { "Serial", "Network UDP", "Network Multi-UDP", "Network TCP Client",
            "Network TCP Server" }));
    EXPECT_FALSE(child<QCheckBox>(*page, "cbChecksum")->isHidden());
    EXPECT_TRUE(child<QPushButton>(*page, "btnDriverSettings")->isEnabled());
    // No factory: no test.
    EXPECT_FALSE(child<QPushButton>(*page, "btnTestDriver")->isEnabled());
    EXPECT_TRUE(child<QGroupBox>(*page, "gbDriverDecoding")->isEnabled());
    EXPECT_EQ(child<QCheckBox>(*page, "cbChecksum")->toolTip(), "Select option to discard data when checksum fails. ");
}

TEST_F(widgetDeviceTest, SystemsTableShowsChannelsOrNotApplicable)
{
    load(configWithDevice());
    auto *table = child<QTableWidget>(*page, "tableSystems");
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->horizontalHeaderItem(0)->text(), "System:");
    EXPECT_EQ(table->horizontalHeaderItem(1)->text(), "Slot ID:");
    EXPECT_EQ(table->item(0, 0)->text(), "Fake Position");
    auto *slot = qobject_cast<QComboBox *>(table->cellWidget(0, 1));
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(itemTexts(slot), (QStringList { "Primary", "201" }));
    EXPECT_EQ(slot->currentText(), "Primary");
    EXPECT_EQ(table->item(1, 1)->text(), "N/A");
    EXPECT_FALSE(table->item(1, 1)->flags() & Qt::ItemIsEditable);
}

TEST_F(widgetDeviceTest, TypedSlotsAndRenamedSystems)
{
    load(configWithDevice());
    auto *table = child<QTableWidget>(*page, "tableSystems");
    auto *slot = qobject_cast<QComboBox *>(table->cellWidget(0, 1));
    ASSERT_NE(slot, nullptr);
    QSignalSpy spy(page.get(), &widgetDevice::supportedSystemChanged);
    const struct
    {
        const char *text;
        int slot; // -1: nothing sent
    } cases[] = { { "7", 7 }, { "x", 0 }, { "201", 201 }, { "Primary", -1 } };
    for (const auto &entry : cases) {
        spy.clear();
        slot->lineEdit()->selectAll();
        QTest::keyClick(slot->lineEdit(), Qt::Key_Delete);
        spy.clear();
        QTest::keyClicks(slot->lineEdit(), QLatin1String(entry.text));
        if (entry.slot < 0) {
            // The stored slot, 200, is sent by nothing.
            for (const QList<QVariant> &call : spy)
                EXPECT_NE(call.at(2).toInt(), 200) << entry.text;
            continue;
        }
        ASSERT_FALSE(spy.isEmpty()) << entry.text;
        EXPECT_EQ(spy.last().at(2).toInt(), entry.slot) << entry.text;
        EXPECT_EQ(spy.last().at(3).toString(), "Fake Position");
    }

    // Renaming the system without channels sends slot 0 and the new name.
    spy.clear();
    table->item(1, 0)->setText(QStringLiteral("Depth"));
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 3);
    EXPECT_EQ(spy.at(0).at(2).toInt(), 0);
    EXPECT_EQ(spy.at(0).at(3).toString(), "Depth");
}

TEST_F(widgetDeviceTest, PortMaskFourOffersOnlyTcpClient)
{
    load(configWithDevice(kTcp));
    EXPECT_EQ(itemTexts(child<QComboBox>(*page, "cmbIOType")), QStringList { "Network TCP Client" });
    // Its own serial port is not offered: stored back as it was.
    EXPECT_TRUE(stored().getPortProperties() == config.devices.getDevice(3)->getPortProperties());
    EXPECT_TRUE(child<QCheckBox>(*page, "cbChecksum")->isHidden());
}

TEST_F(widgetDeviceTest, AMissingDriverKeepsEveryStoredValue)
{
    SurveyConfiguration source = configWithDevice(kMissing);
    Devices::Device *device = source.devices.getDevice(3);
    Devices::sDriverSettings settings = device->getDriverSettings();
    settings.timeTagMethod = 1;
    settings.useCheckSum = 2;
    settings.recordAllRawData = true;
    device->setDriverSettings(settings);
    load(source);
    EXPECT_EQ(child<QComboBox>(*page, "cmbDriver")->currentIndex(), -1);
    EXPECT_TRUE(child<QGroupBox>(*page, "gbIOSettings")->isHidden());
    EXPECT_TRUE(child<QGroupBox>(*page, "gbOptions")->isHidden());
    EXPECT_FALSE(child<QGroupBox>(*page, "gbOptions")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(*page, "btnDriverSettings")->isEnabled());
    const Devices::Device result = stored();
    EXPECT_TRUE(result == *config.devices.getDevice(3));
    EXPECT_EQ(result.getDllName(), kMissing);
    EXPECT_EQ(result.getPortProperties().connectionType, Devices::ConnectionSerial);
    EXPECT_EQ(result.getDriverSettings().timeTagMethod, 1);
    EXPECT_EQ(result.getDriverSettings().useCheckSum, 2);
}

TEST_F(widgetDeviceTest, UntouchedDeviceComesBackExactly)
{
    SurveyConfiguration source = configWithDevice();
    Devices::Device *device = source.devices.getDevice(3);
    Devices::sDriverSettings settings = device->getDriverSettings();
    // Values no control shows as such.
    settings.timeTagMethod = 0;
    settings.useCheckSum = 0;
    settings.framingMethod = 4;
    device->setDriverSettings(settings);
    Devices::sPortProperties port = device->getPortProperties();
    port.serialBaudRate = 4000;
    device->setPortProperties(port);
    load(source);
    EXPECT_TRUE(stored() == *config.devices.getDevice(3));
}

TEST_F(widgetDeviceTest, StoredControls)
{
    load(configWithDevice());
    child<QLineEdit>(*page, "edtName")->clear();
    child<QRadioButton>(*page, "rbTimeArrival")->setChecked(true);
    child<QCheckBox>(*page, "cbChecksum")->setChecked(true);
    child<QCheckBox>(*page, "cbRecordRaw")->setChecked(true);
    const Devices::Device result = stored();
    EXPECT_EQ(result.getName(), "Device3");
    EXPECT_EQ(result.getDriverSettings().timeTagMethod, 1);
    EXPECT_EQ(result.getDriverSettings().useCheckSum, 2);
    EXPECT_TRUE(result.getDriverSettings().recordAllRawData);
    EXPECT_EQ(result.getPortProperties().portId, 3);
}

TEST_F(widgetDeviceTest, DriverChangeAsksWhenSystemsWouldGo)
{
    load(configWithDevice());
    auto *driver = child<QComboBox>(*page, "cmbDriver");
    QSignalSpy spy(page.get(), &widgetDevice::deviceDriverChanged);
    {
        MessageBoxCatcher no(QMessageBox::No);
        driver->setCurrentIndex(driver->findData(kTcp));
        EXPECT_EQ(no.texts, QStringList { "Changing the driver will remove all the currently defined "
                                          "systems, do you want to continue?" });
    }
    EXPECT_TRUE(spy.isEmpty());
    EXPECT_EQ(driver->currentData().toString(), kFull);
    {
        MessageBoxCatcher yes(QMessageBox::Yes);
        driver->setCurrentIndex(driver->findData(kTcp));
    }
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 3);
    EXPECT_EQ(spy.at(0).at(1).toString(), kTcp);

    // Without systems nothing is asked.
    SurveyConfiguration bare = Creator().createConfiguration(QStringLiteral("Boat"));
    bare.devices.insertOrReplace(makeDevice(3, QStringLiteral("Bare"), kFull));
    load(bare);
    QSignalSpy bareSpy(page.get(), &widgetDevice::deviceDriverChanged);
    MessageBoxCatcher none;
    child<QComboBox>(*page, "cmbDriver")->setCurrentIndex(child<QComboBox>(*page, "cmbDriver")->findData(kTcp));
    EXPECT_TRUE(none.texts.isEmpty());
    EXPECT_EQ(bareSpy.size(), 1);
}

TEST_F(widgetDeviceTest, KindlessDriversStandLast)
{
    load(configWithDevice());
    const QStringList texts = itemTexts(child<QComboBox>(*page, "cmbDriver"));
    ASSERT_FALSE(texts.isEmpty());
    // Other kindless drivers of the program folder (the outputs) may stand beside it.
    const int kindless = texts.indexOf("Fake Kindless Driver");
    ASSERT_GE(kindless, 0);
    EXPECT_GT(kindless, texts.indexOf("Fake Full Driver"));
    EXPECT_GT(kindless, texts.indexOf("Fake Tcp Driver"));
    EXPECT_FALSE(texts.contains("Fake Non-Driver"));
}

TEST_F(widgetDeviceTest, SnoopCandidatesAndSource)
{
    SurveyConfiguration source = configWithDevice();
    Devices::Device gps = makeDevice(5, QStringLiteral("GPS"), kFull);
    Devices::sPortProperties serial;
    serial.connectionType = Devices::ConnectionSerial;
    serial.serialPortNumber = 3;
    gps.setPortProperties(serial);
    source.devices.insertOrReplace(gps);
    Devices::Device idle = makeDevice(6, QStringLiteral("Idle"), kTcp);
    idle.setEnabled(false);
    source.devices.insertOrReplace(idle);
    source.devices.insertOrReplace(makeDevice(7, QStringLiteral("Other"), kMissing));
    load(source);
    auto *snoop = child<QComboBox>(*page, "cmbSnoopDevices");
    EXPECT_EQ(itemTexts(snoop), (QStringList { "GPS (COM3:9600,0,8,1)", "Idle [NOT ACTIVE]" }));
    EXPECT_TRUE(itemTexts(child<QComboBox>(*page, "cmbIOType")).contains("Shared I/O Port"));

    QList<QVariant> last;
    QObject::connect(page.get(), &widgetDevice::deviceChanged,
        [&last](const Devices::Device &device, const Devices::Device &snoopSource, const SystemCollection &systems) {
            last = { device.getName(), snoopSource.getName(), systems.size() };
        });
    auto *type = child<QComboBox>(*page, "cmbIOType");
    type->setFocus();
    type->setCurrentIndex(type->findData(Devices::ConnectionSnoop));
    page->onWidgetChanged(type);
    ASSERT_EQ(last.size(), 3);
    EXPECT_EQ(last.at(1).toString(), "GPS");
    EXPECT_EQ(last.at(2).toInt(), 2);
    EXPECT_EQ(stored().getPortProperties().networkPorts, std::set<int32_t> { 5 });
}

TEST_F(widgetDeviceTest, AdvancedSettingsRefusedThenStored)
{
    load(configWithDevice());
    QSignalSpy changed(page.get(), &widgetDevice::deviceChanged);
    int refused = 0;
    QTimer::singleShot(100, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Advanced Driver Settings");
        dialog->accept();
        if (dialog->isVisible())
            ++refused;
        auto *value = dialog->findChild<QLineEdit *>(QStringLiteral("edtFakeValue"));
        value->setFocus();
        QTest::keyClicks(value, QStringLiteral("abc"));
        dialog->accept();
    });
    child<QPushButton>(*page, "btnDriverSettings")->click();
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(changed.size(), 1);
    const Devices::Device result = stored();
    EXPECT_EQ(result.getDriverSettings().framingMethod, 7);
    EXPECT_EQ(result.getDriverSettings().detailedSettings.value("FakeValue").toString(), "abc");
}

TEST_F(widgetDeviceTest, TestWindowThroughTheFactory)
{
    RecordingFactory factory;
    load(configWithDevice(), 0xD8);
    page->setIOFactory(&factory);
    EXPECT_EQ(factory.calls, (QStringList { "adaptors 1 1", "serial" }));
    page->setItem(config.devices.getDevice(3));
    auto *button = child<QPushButton>(*page, "btnTestDriver");
    ASSERT_TRUE(button->isEnabled());
    factory.calls.clear();
    button->click();
    ASSERT_NE(page->testDialog(), nullptr);
    EXPECT_EQ(page->testDialog()->windowTitle(), "Test Driver");
    EXPECT_EQ(factory.calls, QStringList { "Fake//2" });
    // Later edits reach the open window.
    child<QLineEdit>(*page, "edtName")->setText(QStringLiteral("Renamed"));
    page->onWidgetChanged(child<QLineEdit>(*page, "edtName"));
    EXPECT_EQ(factory.calls.last(), "Renamed//2");
    page->testDialog()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(page->testDialog(), nullptr);

    // Online, the port is the acquisition's.
    widgetDevice online(&config, 0xD8 | EditorOnline, nullptr);
    online.setIOFactory(&factory);
    online.setItem(config.devices.getDevice(3));
    EXPECT_FALSE(child<QPushButton>(online, "btnTestDriver")->isEnabled());
}

TEST_F(widgetDeviceTest, EditorAppliesSlotStateAndDriverChanges)
{
    widgetSurveyConfig editor(0xF8);
    editor.setSurveyConfig(configWithDevice());
    auto *tree = editor.findChild<QTreeWidget *>(QStringLiteral("navBar"));
    tree->setCurrentItem(tree->findItems(QStringLiteral("Fake"), Qt::MatchExactly | Qt::MatchRecursive).value(0));
    auto *devicePage = editor.findChild<widgetDevice *>();
    ASSERT_NE(devicePage, nullptr);
    const int positionId = editor.getSurveyConfig().getSystemsByDevice(3).front()->getId();

    emit devicePage->supportedSystemChanged(3, positionId, 201, QStringLiteral("Fix"));
    const SystemBase *position = editor.getSurveyConfig().getSystem(positionId);
    ASSERT_NE(position, nullptr);
    EXPECT_EQ(position->getSlotId(), 201);
    EXPECT_EQ(position->getName(), "Fix");
    EXPECT_EQ(tree->findItems(QStringLiteral("Fix"), Qt::MatchExactly | Qt::MatchRecursive).size(), 1);

    auto *active = child<QComboBox>(*devicePage, "cmbActive");
    active->setCurrentIndex(active->findData(0));
    for (const SystemBase_Ptr &system : editor.getSurveyConfig().getSystemsByDevice(3))
        EXPECT_FALSE(system->isEnabled());
    EXPECT_FALSE(editor.getSurveyConfig().devices.getDevice(3)->isEnabled());

    MessageBoxCatcher yes(QMessageBox::Yes);
    auto *driver = child<QComboBox>(*devicePage, "cmbDriver");
    driver->setCurrentIndex(driver->findData(kTcp));
    const SurveyConfiguration &result = editor.getSurveyConfig();
    EXPECT_EQ(result.devices.getDevice(3)->getDllName(), kTcp);
    EXPECT_TRUE(result.getSystemsByDevice(3).empty());
    EXPECT_EQ(child<QComboBox>(*devicePage, "cmbDriver")->currentData().toString(), kTcp);
    EXPECT_EQ(child<QTableWidget>(*devicePage, "tableSystems")->rowCount(), 0);
}

TEST_F(widgetDeviceTest, Screenshot)
{
    RecordingFactory factory;
    load(configWithDevice(), 0xD8);
    page->setIOFactory(&factory);
    page->setItem(config.devices.getDevice(3));
    page->resize(520, 760);
    EXPECT_FALSE(Tvl::Testing::screenshot(*page, QStringLiteral("widgetDevice")).isNull());
}

// The set-up page of every driver beside the program (Advanced Settings... of a device), on the
// screens of laptops framed by a window manager: the frame and every button on the screen.
using DriverSetupOnFramedScreen = Tvl::Testing::OnFramedScreenOf<widgetDeviceTest>;

TVL_FRAMED_SCREENS_RUN(DriverSetupOnFramedScreen)

TEST_F(DriverSetupOnFramedScreen, EveryDriversSetupPage)
{
    QStringList keys;
    QStringList names;
    Tvl::OrvixShared::listDriverPlugins(keys, names);
    int opened = 0;
    for (const QString &key : keys) {
        // The test drivers beside the tests are no user's.
        if (key.contains(QLatin1String("Fake")) || key.contains(QLatin1String("TestEcho")))
            continue;
        SCOPED_TRACE(key.toStdString());
        load(configWithDevice(key));
        auto *button = child<QPushButton>(*page, "btnDriverSettings");
        if (!button || !button->isEnabled())
            continue;
        ::testing::AssertionResult fits = ::testing::AssertionFailure() << "no set-up page was shown";
        bool seen = false;
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                box->reject();
                return;
            }
            auto *dialog = qobject_cast<QDialog *>(modal);
            if (!dialog || seen)
                return;
            seen = true;
            poll.stop();
            fits = Tvl::Testing::framedOnScreen(*dialog, shot(key.section(QLatin1Char('.'), 0, 0)));
            dialog->reject();
        });
        poll.start();
        button->click();
        poll.stop();
        EXPECT_TRUE(fits);
        opened += seen ? 1 : 0;
    }
    std::cout << opened << " set-up pages of " << keys.size() << " drivers\n";
    EXPECT_GT(opened, 0);
}

} // namespace
