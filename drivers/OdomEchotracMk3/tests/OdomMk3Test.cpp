#include "OdomMk3Annotation.h"
#include "OdomMk3SetupWidget.h"
#include "OdomMk3Worker.h"

#include "acquisition/bus/IModuleInterface.h"
#include "acquisition/bus/MessageCenterImpl.h"
#include "acquisition/bus/OrvixMessage.h"
#include "acquisition/drivers/DriverInterface.h"
#include "acquisition/drivers/DriverPlugin.h"
#include "acquisition/drivers/DriverWorkerSetup.h"
#include "data/results/FixResult.h"
#include "data/results/LineOffsetResult.h"
#include "data/results/LoggerStatus.h"
#include "decode/decoders/IDecoder.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QElapsedTimer>
#include <QLocale>
#include <QPluginLoader>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace Tvl::OrvixShared;
using Tvl::SurveyConfig::Devices::sDriverSettings;

namespace {

// 2022-12-18 12:34:56 UTC.
constexpr double fixTime = 1671366896.0;

const QByteArray markCommand = QByteArray::fromHex("234D4B332C502C4D0000000000E100000001");

OrvixMessage fixMessage(qint32 number, qint32 flags, double time = fixTime)
{
    auto fix = std::make_shared<Tvl::Data::FixResult>();
    fix->fixNumber = number;
    fix->fixFlags = flags;
    fix->time = time;
    return OrvixMessage(1, fix);
}

OrvixMessage lineMessage(const QString &name, double easting, double northing)
{
    auto line = std::make_shared<Tvl::Data::LineOffsetResult>();
    line->lineName = name;
    line->offsetEasting = easting;
    line->offsetNorthing = northing;
    return OrvixMessage(1, line);
}

struct WorkerFixture
{
    explicit WorkerFixture(const QVariantMap &detailed = {})
        : spy(&worker, &DriverWorkerBase::sendOutputMessage)
    {
        settings.detailedSettings = detailed;
        DriverWorkerSetup setup;
        setup.deviceId = 7;
        setup.driverSettings = &settings;
        worker.configure(setup);
    }

    QByteArray sent(int i) const { return spy.at(i).at(1).toByteArray(); }

    sDriverSettings settings;
    OdomMk3Worker worker;
    QSignalSpy spy;
};

QString textOf(const QByteArray &annotation)
{
    return QString::fromLatin1(annotation.mid(18)).section(QChar('\0'), 0, 0);
}

TEST(OdomMk3Test, NewFixMarksAtOnceAndAnnotatesLater)
{
    WorkerFixture f;
    f.worker.onMessage(lineMessage(QStringLiteral("L-7"), 512345.678, 6123456.785));
    f.worker.onMessage(fixMessage(12, 0x1));
    ASSERT_EQ(f.spy.size(), 1);
    EXPECT_EQ(f.spy.at(0).at(0).toInt(), 7);
    EXPECT_EQ(f.sent(0), markCommand);
    ASSERT_TRUE(f.spy.wait(1000));
    ASSERT_EQ(f.spy.size(), 2);
    const QByteArray annotation = f.sent(1);
    ASSERT_EQ(annotation.size(), 118);
    EXPECT_EQ(annotation.left(8), QByteArray("#MK3,N,M"));
    EXPECT_EQ(annotation.mid(16, 2), QByteArray::fromHex("0001"));
    EXPECT_EQ(textOf(annotation), QStringLiteral("FIX12 12:34:56 E512345.68 N6123456.79"));
}

TEST(OdomMk3Test, TwoQuickFixesGiveTwoMarksAndOneAnnotation)
{
    WorkerFixture f;
    QElapsedTimer clock;
    clock.start();
    f.worker.onMessage(fixMessage(1, 0x1));
    f.worker.onMessage(fixMessage(2, 0x1));
    ASSERT_EQ(f.spy.size(), 2);
    EXPECT_EQ(f.sent(1), markCommand);
    ASSERT_TRUE(f.spy.wait(1000));
    // A coarse timer may fire up to 5 % early.
    EXPECT_GE(clock.elapsed(), 230);
    QTest::qWait(400);
    ASSERT_EQ(f.spy.size(), 3);
    EXPECT_TRUE(textOf(f.sent(2)).startsWith(QStringLiteral("FIX2 ")));
}

TEST(OdomMk3Test, NothingForRepublishedFixesOrBareFixWords)
{
    WorkerFixture republished;
    republished.worker.onMessage(fixMessage(3, 0x0));
    QTest::qWait(300);
    EXPECT_EQ(republished.spy.size(), 0);

    OdomMk3Settings onlyNumber;
    onlyNumber.fixes = OdomMk3ItemSet();
    onlyNumber.fixes.time = false;
    onlyNumber.fixes.position = false;
    WorkerFixture bare(onlyNumber.toMap());
    bare.worker.onMessage(fixMessage(4, 0x1));
    QTest::qWait(300);
    EXPECT_EQ(bare.spy.size(), 0);
}

TEST(OdomMk3Test, DisabledAnnotationRemembersNothing)
{
    OdomMk3Settings off;
    off.enableAnnotation = false;
    WorkerFixture f(off.toMap());
    f.worker.onMessage(lineMessage(QStringLiteral("Early"), 1.0, 2.0));
    f.worker.onMessage(fixMessage(5, 0x1));
    EXPECT_EQ(f.spy.size(), 0);
    EXPECT_TRUE(f.worker.context().plannedLineName.isEmpty());
}

TEST(OdomMk3Test, TextInEnglishWhateverTheLocale)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    OdomMk3Settings settings;
    OdomMk3FixContext fix;
    fix.fixNumber = 12;
    fix.fixTime = fixTime;
    fix.startOfLine = true;
    fix.plannedLineName = QStringLiteral("Line 3");
    fix.easting = 1.005;
    fix.northing = -2.5;
    // Python's calendar gives Sun Dec 18 2022 for this day.
    EXPECT_EQ(odomMk3AnnotationText(settings, fix),
        QStringLiteral("SOL12 Sun Dec 18 2022 12:34:56 Line 3 E1.00 N-2.50"));
    fix.startOfLine = false;
    fix.endOfLine = true;
    EXPECT_TRUE(
        odomMk3AnnotationText(settings, fix).startsWith(QStringLiteral("EOL12 Sun Dec 18")));
    QLocale::setDefault(before);

    // Milliseconds round half up.
    fix.endOfLine = false;
    fix.fixTime = fixTime + 0.9996;
    EXPECT_EQ(odomMk3AnnotationText(settings, fix).section(' ', 1, 1), QStringLiteral("12:34:57"));
    fix.fixTime = fixTime + 0.9994;
    EXPECT_EQ(odomMk3AnnotationText(settings, fix).section(' ', 1, 1), QStringLiteral("12:34:56"));
}

TEST(OdomMk3Test, UserTextIsLatinOneAndAtMostHundredBytes)
{
    OdomMk3Settings settings;
    settings.fixes = OdomMk3ItemSet();
    settings.fixes.time = false;
    settings.fixes.position = false;
    settings.fixes.userText = true;
    settings.fixes.userTextString = QStringLiteral("\u00C5\u0141") + QString(120, QChar('x'));
    WorkerFixture f(settings.toMap());
    f.worker.onMessage(fixMessage(9, 0x1));
    ASSERT_TRUE(f.spy.wait(1000));
    const QByteArray annotation = f.sent(1);
    ASSERT_EQ(annotation.size(), 118);
    // "FIX9 " then the text: 100 bytes in all from byte 18.
    EXPECT_EQ(annotation.mid(18, 7), QByteArray("FIX9 \xC5?"));
    EXPECT_EQ(annotation.mid(18).size(), 100);
    EXPECT_EQ(annotation.at(117), 'x');
}

TEST(OdomMk3Test, SettingsFromMaps)
{
    OdomMk3Settings settings;
    EXPECT_FALSE(settings.fromMap({ { QStringLiteral("FIXTime"), false } }));
    EXPECT_TRUE(settings.fixes.time);
    EXPECT_TRUE(settings.lineEnds.date);
    QVariantMap map = OdomMk3Settings().toMap();
    EXPECT_EQ(map.size(), 18);
    map.remove(QStringLiteral("FIXTime"));
    EXPECT_TRUE(settings.fromMap(map));
    EXPECT_FALSE(settings.fixes.time);
    EXPECT_TRUE(settings.fixes.fixNumber);
}

TEST(OdomMk3Test, SetupWidgetJoinsEqualItemSets)
{
    Tvl::SurveyConfig::SurveyConfiguration configuration;
    OdomMk3Settings equal;
    equal.fixes = equal.lineEnds;
    sDriverSettings settings;
    settings.detailedSettings = equal.toMap();
    OdomMk3SetupWidget widget;
    auto *tabs = widget.findChild<QTabWidget *>(QStringLiteral("tabItems"));
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->count(), 2);
    widget.load(1, &settings, configuration);
    EXPECT_EQ(tabs->count(), 1);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("SOL/EOL/Fix"));
    settings.detailedSettings.insert(QStringLiteral("Other"), 1);
    widget.store(&settings);
    EXPECT_EQ(settings.detailedSettings, equal.toMap());

    sDriverSettings defaults;
    widget.load(1, &defaults, configuration);
    EXPECT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Fix"));
    EXPECT_EQ(widget.formSettings().toMap(), OdomMk3Settings().toMap());
}

TEST(OdomMk3Test, PluginAnswers)
{
    const DriverPlugin plugin(QStringLiteral("OrvixDrv_OdomEchotracMk3.dll"));
    ASSERT_TRUE(plugin.isValid()) << plugin.errorString().toStdString();
    DriverInterface *d = plugin.driverInterface();
    QPluginLoader loader(plugin.filePath());
    EXPECT_EQ(loader.metaData().value(QStringLiteral("IID")).toString(),
        QStringLiteral("Tvl.Orvix.Driver.OdomEchoTracMk3"));
    EXPECT_EQ(d->getDeviceType(), 13);
    EXPECT_FALSE(d->getIcon().isNull());
    const auto port = d->getDefaultPortProperties();
    EXPECT_EQ(port.connectionType, 2);
    EXPECT_EQ(port.networkPorts, (std::set<int32_t> { 1600 }));
    EXPECT_EQ(port.networkOutputPortOffset, 1);
    EXPECT_EQ(port.networkFlags, 3u);
    sDriverSettings settings = d->getDefaultDeviceSettings();
    EXPECT_EQ(settings.timeTagMethod, 1);
    const DriverRuntime runtime = d->createInstance(settings);
    EXPECT_EQ(runtime.packetizer, nullptr);
    EXPECT_EQ(runtime.decoder->kind(), 101);
    EXPECT_NE(dynamic_cast<OdomMk3Worker *>(runtime.worker.get()), nullptr);
    const Tvl::SurveyConfig::SurveyConfiguration configuration;
    std::unique_ptr<ISetupWidget> widget(d->createSetupWidget(1, &settings, configuration));
    EXPECT_NE(widget, nullptr);
    const auto systems = d->getSystemDefinitions(settings);
    ASSERT_EQ(systems.size(), 1);
    EXPECT_EQ(systems[0].channels.size(), 3);
}

} // namespace

namespace {

// Publishes on the bus as the host's modules do.
class BusParty : public QObject, public Tvl::OrvixShared::IModuleInterface
{
};

} // namespace

TEST(OdomMk3Test, FixesReachTheWorkerOverTheBus)
{
    namespace Center = Tvl::OrvixShared::MessageCenterImpl;
    Center::createDistributor();
    {
        BusParty host;
        host.messagePipe().attachModuleBroadcastOnly(&host);
        WorkerFixture f;
        // Joining the bus as the host makes every worker join it.
        f.worker.setConfigurationId(5);
        host.sendMessage(fixMessage(3, 0x1));
        EXPECT_TRUE(QTest::qWaitFor([&f] { return f.spy.size() >= 1; }, 5000));
        ASSERT_GE(f.spy.size(), 1);
        EXPECT_EQ(f.sent(0), markCommand);
    }
    Center::destroyDistributor();
}
