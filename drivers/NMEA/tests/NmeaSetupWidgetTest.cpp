#include "NmeaTestSupport.h"

#include "acquisition/drivers/DriverConfigBuilder.h"
#include "acquisition/drivers/FolderDriverSource.h"
#include "decode/decoders/IDecoder.h"
#include "surveyconfig/Creator.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemMotion.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

using namespace Tvl::OrvixShared;
using namespace Tvl::SurveyConfig;
using namespace NmeaTestSupport;
using Tvl::SurveyConfig::Devices::sDriverSettings;

namespace {

const QString pitchLine = QStringLiteral("Check System Pitch Sign!\n");
const QString rollLine = QStringLiteral("Check System Roll Sign!\n");
const QString heaveLine = QStringLiteral("Check System Heave Sign!\n");

QString warningFor(const QString &lines)
{
    return QStringLiteral("Please check the signs of the motion system! The format has a "
                          "different convention then currently is selected.\n\n")
        + lines;
}

// The message boxes that an action opened, each answered with its OK button.
struct ShownBoxes
{
    int count = 0;
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;
};

ShownBoxes answeringBoxes(const std::function<void()> &action)
{
    ShownBoxes shown;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&shown] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        ++shown.count;
        shown.title = box->windowTitle();
        shown.text = box->text();
        shown.buttons = box->standardButtons();
        if (QAbstractButton *ok = box->button(QMessageBox::Ok))
            ok->click();
        else
            box->reject();
    });
    poll.start();
    action();
    poll.stop();
    return shown;
}

// A configuration with one NMEA device and the driver's systems, as the editor makes it.
class NmeaSetupWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        driver = nmeaDriver();
        ASSERT_NE(driver, nullptr);
        configuration = Creator().createConfiguration(QStringLiteral("Boat"));
        int32_t nextSystemId = configuration.getMaxSystemId();
        deviceId = configuration.getMaxDeviceId();
        ASSERT_TRUE(
            builder.addDeviceForDriver(configuration, deviceId, nextSystemId, driverKey(), true));
        settings = driver->getDefaultDeviceSettings();
    }

    SystemMotion *motionSystem(int index = 0)
    {
        for (int32_t id : configuration.getSystemIdsByDevice(deviceId)) {
            if (auto *motion = dynamic_cast<SystemMotion *>(configuration.getSystem(id))) {
                if (index-- == 0)
                    return motion;
            }
        }
        return nullptr;
    }

    int32_t addMotionSystem(const QString &name)
    {
        const Vehicle *vehicle = configuration.getVehicleByName(QStringLiteral("Boat"));
        return vehicle ? builder.addSystemForDevice(
                   configuration, vehicle->getId(), SystemKindMotion, name, deviceId, 0)
                       : 0;
    }

    // The widget as the host gets it: already loaded.
    void open(int forDevice = -1)
    {
        ISetupWidget *created = driver->createSetupWidget(
            forDevice < 0 ? deviceId : forDevice, &settings, configuration);
        ASSERT_NE(created, nullptr);
        widget.reset(dynamic_cast<QWidget *>(created));
        ASSERT_NE(widget, nullptr);
        setup = created;
    }

    template <typename T> T *child(const char *name) const
    {
        T *found = widget->findChild<T *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    void chooseMotion(qint32 sentenceId)
    {
        auto *combo = child<QComboBox>("cmbMotion");
        const int index = combo->findData(sentenceId);
        ASSERT_GE(index, 0) << sentenceId;
        combo->setCurrentIndex(index);
    }

    sDriverSettings stored()
    {
        sDriverSettings result = settings;
        setup->store(&result);
        return result;
    }

    // Through the slot the host's dialog is connected to.
    std::pair<bool, ShownBoxes> accept()
    {
        bool accepted = false;
        const ShownBoxes shown = answeringBoxes([this, &accepted] {
            QMetaObject::invokeMethod(
                widget.get(), "checkForAccept", Qt::DirectConnection, Q_ARG(bool *, &accepted));
        });
        return { accepted, shown };
    }

    const DriverInterface *driver = nullptr;
    FolderDriverSource drivers;
    DriverConfigBuilder builder { drivers };
    SurveyConfiguration configuration;
    int32_t deviceId = 0;
    sDriverSettings settings;
    std::unique_ptr<QWidget> widget;
    ISetupWidget *setup = nullptr;
};

std::vector<std::pair<QString, qint32>> itemsOf(const QComboBox &combo)
{
    std::vector<std::pair<QString, qint32>> items;
    for (int i = 0; i < combo.count(); ++i)
        items.emplace_back(combo.itemText(i), combo.itemData(i).toInt());
    return items;
}

using Items = std::vector<std::pair<QString, qint32>>;

} // namespace

TEST_F(NmeaSetupWidgetTest, FormOffersTheSentencesOfEachSystemKind)
{
    open();
    EXPECT_EQ(widget->parent(), nullptr);
    EXPECT_EQ(widget->windowTitle(), QStringLiteral("NmeaSetupWidget"));
    EXPECT_FALSE(widget->windowIcon().isNull());
    EXPECT_EQ(widget->size(), QSize(429, 509));
    EXPECT_GE(widget->metaObject()->indexOfSlot("checkForAccept(bool*)"), 0);

    const QString nt = QStringLiteral(" [No Timetag]");
    EXPECT_EQ(itemsOf(*child<QComboBox>("cmbPosition")),
        (Items { { QStringLiteral("<All>"), 0 }, { QStringLiteral("GGA"), 10100 },
            { QStringLiteral("PTNL,GGK"), 10102 }, { QStringLiteral("GGK"), 10103 },
            { QStringLiteral("GLL (no height)"), 10124 }, { QStringLiteral("AAS90"), 10104 },
            { QStringLiteral("LLQ (projected)"), 10122 },
            { QStringLiteral("Novatel BestGpsPos"), 10117 } }));
    EXPECT_EQ(itemsOf(*child<QComboBox>("cmbUsbl")),
        (Items { { QStringLiteral("<All>"), 0 },
            { QStringLiteral("PSIMSSB (Kongsberg Hipap)"), 10118 },
            { QStringLiteral("PTSAX (iXblue Gaps)"), 10119 } }));
    EXPECT_EQ(itemsOf(*child<QComboBox>("cmbMotion")),
        (Items { { QStringLiteral("<All>"), 0 }, { QStringLiteral("iXblue TAH (PHOCT)"), 10109 },
            { QStringLiteral("PASHR"), 10113 }, { QStringLiteral("PRDID") + nt, 10120 },
            { QStringLiteral("Furuno $PFEC,GPatt") + nt, 10125 },
            { QStringLiteral("TSS1") + nt, 10110 }, { QStringLiteral("PTNL,AVR"), 10116 },
            { QStringLiteral("GPVTG") + nt, 10112 }, { QStringLiteral("HDT") + nt, 10105 } }));
    EXPECT_EQ(itemsOf(*child<QComboBox>("cmbEchoSounder")),
        (Items { { QStringLiteral("<All>"), 0 }, { QStringLiteral("DBT") + nt, 10108 },
            { QStringLiteral("DPT") + nt, 10107 } }));
    auto *time = child<QComboBox>("cmbTime");
    ASSERT_EQ(time->count(), 1);
    EXPECT_EQ(time->itemText(0), QStringLiteral("ZDA"));
    EXPECT_EQ(
        child<QCheckBox>("cbFillZeroPRH")->text(), QStringLiteral("Fill Zero Pitch/Roll/Heave"));
    EXPECT_EQ(child<QGroupBox>("groupBox")->title(), QStringLiteral("NMEA Driver Settings"));
}

TEST_F(NmeaSetupWidgetTest, LoadSelectsTheStoredSentencesAndStoreWritesThemBack)
{
    settings.detailedSettings
        = { { QStringLiteral("PosMessageID"), 10122 }, { QStringLiteral("MotionMessageID"), 10105 },
              { QStringLiteral("SbeMessageID"), 10107 }, { QStringLiteral("UsblMessageID"), 10119 },
              { QStringLiteral("FillZeroPRH"), true }, { QStringLiteral("NotOurs"), 5 } };
    settings.timeTagMethod = 1;
    open();

    EXPECT_EQ(child<QComboBox>("cmbPosition")->currentData().toInt(), 10122);
    EXPECT_EQ(child<QComboBox>("cmbMotion")->currentData().toInt(), 10105);
    EXPECT_EQ(child<QComboBox>("cmbEchoSounder")->currentData().toInt(), 10107);
    EXPECT_EQ(child<QComboBox>("cmbUsbl")->currentData().toInt(), 10119);
    EXPECT_TRUE(child<QCheckBox>("cbFillZeroPRH")->isChecked());

    // The map is replaced whole; the time choice and other fields are not the widget's.
    const sDriverSettings result = stored();
    const QVariantMap expected { { QStringLiteral("PosMessageID"), 10122 },
        { QStringLiteral("MotionMessageID"), 10105 }, { QStringLiteral("SbeMessageID"), 10107 },
        { QStringLiteral("UsblMessageID"), 10119 }, { QStringLiteral("FillZeroPRH"), true } };
    EXPECT_EQ(result.detailedSettings, expected);
    EXPECT_EQ(result.timeTagMethod, 1);
}

TEST_F(NmeaSetupWidgetTest, MissingKeysShowAllSentencesAndUnknownIdsSelectNothing)
{
    settings.detailedSettings = { { QStringLiteral("PosMessageID"), 10101 } };
    open();

    EXPECT_EQ(child<QComboBox>("cmbPosition")->currentIndex(), -1);
    EXPECT_EQ(child<QComboBox>("cmbMotion")->currentIndex(), 0);
    EXPECT_EQ(child<QComboBox>("cmbEchoSounder")->currentIndex(), 0);
    EXPECT_EQ(child<QComboBox>("cmbUsbl")->currentIndex(), 0);
    EXPECT_FALSE(child<QCheckBox>("cbFillZeroPRH")->isChecked());

    const QVariantMap expected { { QStringLiteral("PosMessageID"), 0 },
        { QStringLiteral("MotionMessageID"), 0 }, { QStringLiteral("SbeMessageID"), 0 },
        { QStringLiteral("UsblMessageID"), 0 }, { QStringLiteral("FillZeroPRH"), false } };
    EXPECT_EQ(stored().detailedSettings, expected);
}

TEST_F(NmeaSetupWidgetTest, VtgWithoutAFillChoiceShowsWhatTheDecoderDoes)
{
    // The decoder fills zeros for VTG when the key is missing; the form says so.
    settings.detailedSettings = { { QStringLiteral("MotionMessageID"), 10112 } };
    open();

    EXPECT_TRUE(child<QCheckBox>("cbFillZeroPRH")->isChecked());
    EXPECT_TRUE(stored().detailedSettings.value(QStringLiteral("FillZeroPRH")).toBool());
}

TEST_F(NmeaSetupWidgetTest, FillZeroIsOfferedAndStoredForHeadingOnlySentencesOnly)
{
    open();
    auto *fillZero = child<QCheckBox>("cbFillZeroPRH");
    auto *motion = child<QComboBox>("cmbMotion");
    // Heading-only among the choices: PTNL,AVR, GPVTG and HDT.
    for (int i = 0; i < motion->count(); ++i) {
        const qint32 id = motion->itemData(i).toInt();
        const bool headingOnly = id == 10116 || id == 10112 || id == 10105;
        motion->setCurrentIndex(i);
        fillZero->setChecked(true);
        EXPECT_EQ(fillZero->isEnabled(), headingOnly) << id;
        EXPECT_EQ(fillZero->isVisibleTo(widget.get()), headingOnly) << id;
        EXPECT_EQ(
            stored().detailedSettings.value(QStringLiteral("FillZeroPRH")).toBool(), headingOnly)
            << id;
    }

    motion->setCurrentIndex(motion->findText(QStringLiteral("HDT [No Timetag]")));
    EXPECT_TRUE(fillZero->isEnabled());
    fillZero->setChecked(false);
    EXPECT_FALSE(stored().detailedSettings.value(QStringLiteral("FillZeroPRH")).toBool());
    fillZero->setChecked(true);
    chooseMotion(10113);
    EXPECT_FALSE(fillZero->isVisibleTo(widget.get()));
    EXPECT_FALSE(stored().detailedSettings.value(QStringLiteral("FillZeroPRH")).toBool());
}

TEST_F(NmeaSetupWidgetTest, SignInformationFollowsTheMotionChoice)
{
    open();
    auto *header = child<QLabel>("lbMotionHeader");
    auto *info = child<QLabel>("lbMotionSignInfo");
    EXPECT_TRUE(header->text().isEmpty());
    EXPECT_TRUE(info->text().isEmpty());

    const std::vector<std::pair<qint32, QString>> cases {
        { 10109,
            QStringLiteral("Pitch: Positive = Bow Down, Roll: Positive = Starboard Down, Heave: "
                           "Positive = Up") },
        { 10113,
            QStringLiteral("Pitch: Positive = Bow Up, Roll: Positive = Starboard Down, Heave: "
                           "Positive = Up") },
        { 10105,
            QStringLiteral("Pitch: Positive = Bow Up, Roll: Positive = Starboard Down, Heave: "
                           "Positive = Up") },
    };
    for (const auto &[id, text] : cases) {
        chooseMotion(id);
        EXPECT_EQ(header->text(), QStringLiteral("Motion Format Convention:")) << id;
        EXPECT_EQ(info->text(), text) << id;
    }
    chooseMotion(0);
    EXPECT_TRUE(header->text().isEmpty());
    EXPECT_TRUE(info->text().isEmpty());
}

TEST_F(NmeaSetupWidgetTest, NoSentenceWarnsAgainstTheMotionSystemTheDriverCreated)
{
    open();
    auto *motion = child<QComboBox>("cmbMotion");
    for (int i = 0; i < motion->count(); ++i) {
        const qint32 id = motion->itemData(i).toInt();
        if (id == 10109)
            continue;
        motion->setCurrentIndex(i);
        const auto [accepted, shown] = accept();
        EXPECT_TRUE(accepted) << id;
        EXPECT_EQ(shown.count, 0) << id;
    }
}

TEST_F(NmeaSetupWidgetTest, TahWithPitchScalePlusOneWarnsAboutPitchAndStillAccepts)
{
    ASSERT_NE(motionSystem(), nullptr);
    ASSERT_TRUE(motionSystem()->hasPitchUnitScale());
    open();
    chooseMotion(10109);

    const auto [accepted, shown] = accept();

    EXPECT_TRUE(accepted);
    EXPECT_EQ(shown.count, 1);
    EXPECT_EQ(shown.title, QStringLiteral("NMEA Setup"));
    EXPECT_EQ(shown.text, warningFor(pitchLine));
    EXPECT_EQ(shown.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

TEST_F(NmeaSetupWidgetTest, EachDifferingSignGetsItsLineInOrder)
{
    ASSERT_NE(motionSystem(), nullptr);
    motionSystem()->setSignConventions(false, false, false);
    open();

    chooseMotion(10113);
    EXPECT_EQ(accept().second.text, warningFor(pitchLine + rollLine + heaveLine));
    // TAH's pitch is bow down like the system's.
    chooseMotion(10109);
    EXPECT_EQ(accept().second.text, warningFor(rollLine + heaveLine));
    chooseMotion(0);
    EXPECT_EQ(accept().second.count, 0);
}

TEST_F(NmeaSetupWidgetTest, NoWarningWithoutAMotionSystemWithAttitudeOrHeave)
{
    ASSERT_NE(motionSystem(), nullptr);
    // Heading alone does not count.
    motionSystem()->setObservationsEnabled(false, false, true, false);
    motionSystem()->setSignConventions(false, false, false);
    open();
    chooseMotion(10113);
    auto [accepted, shown] = accept();
    EXPECT_TRUE(accepted);
    EXPECT_EQ(shown.count, 0);

    // A device that feeds no system at all.
    widget.reset();
    open(deviceId + 100);
    chooseMotion(10109);
    std::tie(accepted, shown) = accept();
    EXPECT_TRUE(accepted);
    EXPECT_EQ(shown.count, 0);
}

TEST_F(NmeaSetupWidgetTest, TheFirstMotionSystemWithAttitudeOrHeaveIsCompared)
{
    ASSERT_NE(motionSystem(), nullptr);
    motionSystem()->setObservationsEnabled(false, false, true, false);
    motionSystem()->setSignConventions(false, true, true);
    ASSERT_NE(addMotionSystem(QStringLiteral("Second")), 0);
    ASSERT_NE(addMotionSystem(QStringLiteral("Third")), 0);
    ASSERT_NE(motionSystem(2), nullptr);
    motionSystem(1)->setSignConventions(true, false, true);
    motionSystem(2)->setSignConventions(true, true, false);
    open();

    chooseMotion(10113);
    EXPECT_EQ(accept().second.text, warningFor(rollLine));
}

TEST_F(NmeaSetupWidgetTest, ChosenSentenceWithoutTimeTagReachesTheDriversDecoder)
{
    // HDT has no time tag: decoded only when chosen by name.
    const QByteArray hdt("$HEHDT,123.4,T*2B\r\n");
    Tvl::SurveyConfig::Devices::DecoderPacket packet;
    packet.deviceId = deviceId;
    packet.timeTag = 1.7e9;
    packet.bytes = hdt.constData();
    packet.byteCount = hdt.size();
    const auto itemsDecoded = [&](const sDriverSettings &with) {
        const DriverRuntime runtime = driver->createInstance(with);
        runtime.decoder->configure(with, {});
        return runtime.decoder->decode(packet).items.size();
    };
    EXPECT_EQ(itemsDecoded(settings), 0u);

    open();
    chooseMotion(10105);
    EXPECT_EQ(itemsDecoded(stored()), 1u);
}
