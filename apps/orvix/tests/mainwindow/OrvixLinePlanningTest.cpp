#include "acquisition/bus/IModuleInterface.h"
#include "acquisition/bus/OrvixMessage.h"
#include "acquisition/items/LinePlanning.h"
#include "data/results/LineOffsetResult.h"
#include "data/results/LoggerStatus.h"
#include "data/results/VehiclePosResult.h"
#include "mainwindow/IUserPrompt.h"
#include "mainwindow/Orvix.h"
#include "planning/DiaLinePlanning.h"
#include "planning/GeoLocatorHandling.h"
#include "surveyconfig/Creator.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "testing/WidgetScreenshot.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Tvl;

namespace {

constexpr int waitMs = 10000;

class SilentPrompt : public IUserPrompt
{
public:
    void inform(QMessageBox::Icon, const QString &, const QString &text) override { shown << text; }
    QMessageBox::StandardButton ask(QMessageBox::Icon, const QString &, const QString &text,
        QMessageBox::StandardButtons) override
    {
        shown << text;
        return QMessageBox::No;
    }
    QStringList shown;
};

// A party on the bus: keeps line offset results and line planning items, sends positions.
class BusParty : public OrvixShared::IModuleInterface
{
public:
    BusParty() { messagePipe().attachModuleBroadcastOnly(this); }
    void receiveMessage(const OrvixShared::OrvixMessage &message) override
    {
        if (const auto *result = message.dataAs<Data::LineOffsetResult>())
            offsets.push_back(*result);
        if (const auto *planning = message.asLinePlanning())
            plannings.push_back(planning->changeFlags);
    }
    std::vector<Data::LineOffsetResult> offsets;
    std::vector<int> plannings;
};

QByteArray utf16File(const QString &text)
{
    QByteArray bytes("\xff\xfe", 2);
    for (const QChar c : text)
        bytes.append(char(c.unicode() & 0xff)).append(char(c.unicode() >> 8));
    return bytes;
}

} // namespace

TEST(OrvixLinePlanningTest, FollowsTheActiveLineAndKeepsTheFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QCoreApplication::setOrganizationName(QStringLiteral("Tarvelin"));
    QCoreApplication::setApplicationName(QStringLiteral("Orvix"));
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(
        QSettings::IniFormat, QSettings::UserScope, folder.filePath(QStringLiteral("settings")));

    SurveyConfig::SurveyConfiguration configuration
        = SurveyConfig::Creator().createConfiguration(QStringLiteral("Vessel"));
    std::vector<int32_t> vehicles;
    const auto locations = configuration.getAllOffsetLocations(&vehicles);
    ASSERT_FALSE(locations.isEmpty());
    const qint32 locationId = locations.front().getId();
    const qint32 vehicleId = vehicles.front();
    const QString configurationPath = folder.filePath(QStringLiteral("vessel.xml"));
    ASSERT_TRUE(configuration.saveToFile(configurationPath));
    QSettings().setValue(QStringLiteral("SteeredLocationID"), locationId);
    const QString geoLocatorsPath = folder.filePath(QStringLiteral("GeoLocators.csv"));
    QSettings().setValue(QStringLiteral("GeoLocators"), geoLocatorsPath);
    {
        GL::GeoLocCollection marks;
        marks.add(GL::GeoLocator(QStringLiteral("Wreck"), 2, Math::Point3D(150, 190, 0)));
        ASSERT_TRUE(marks.writeFile(geoLocatorsPath));
    }

    const QString linesPath = folder.filePath(QStringLiteral("LinePlanning.csv"));
    const QByteArray lines = utf16File(
        "# Tarvelin Planned Lines File;Version=2;Units=Meters;Encoding=UTF-16\r\n"
        "# Active Line=7\r\n"
        "7;L7;;True;1000.000;0.000;2;;;;;100.000;200.000;0.000;300.000;200.000;-1.500\r\n");
    {
        QFile file(linesPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(lines);
    }

    auto prompt = std::make_shared<SilentPrompt>();
    OrvixSetup setup;
    setup.startup.startConfiguration = configurationPath;
    setup.instanceMutexFolder = folder.path();
    setup.plannedLinesFile = linesPath;
    setup.shortcutFile = QFileInfo(linesPath).absolutePath() + QStringLiteral("/ShortcutKeys.ini");
    setup.prompt = prompt;
    auto window = std::make_unique<Orvix>(setup);
    window->show();
    ASSERT_EQ(GeoLocatorHandling::instance().collectionWrapper()->copy().count(), 1);
    BusParty party;

    // Positions until the module, having the configuration and settings, answers for line 7.
    double time = 1.7e9;
    const auto steeredOnLine = [&] {
        for (const Data::LineOffsetResult &r : party.offsets)
            if (r.lineId == 7 && r.offsetId == locationId && r.time >= 1.7e9)
                return true;
        auto position = std::make_shared<Data::VehiclePosResult>();
        position->vehicleId = vehicleId;
        position->time = (time += 0.1);
        position->speedOverGround = 2.0;
        Data::VehicleOffsetPosition entry;
        entry.offsetId = locationId;
        entry.easting = 150.0;
        entry.northing = 190.0;
        position->offsetPositions.push_back(entry);
        party.sendMessage(OrvixShared::OrvixMessage(0, position));
        QTest::qWait(20);
        return false;
    };
    ASSERT_TRUE(QTest::qWaitFor(steeredOnLine, waitMs));
    const Data::LineOffsetResult &r = party.offsets.back();
    EXPECT_EQ(r.lineName, QString("L7"));
    EXPECT_NEAR(r.offsetMp, 1050.0, 1e-6);
    EXPECT_NEAR(r.distanceAlongLine, 50.0, 1e-6);
    EXPECT_NEAR(r.distanceAcrossLine, 10.0, 1e-6);
    EXPECT_NEAR(r.distanceToStart, 50.990, 5e-4);
    EXPECT_NEAR(r.bearingToStart, 281.310, 5e-4);
    EXPECT_NEAR(r.distanceToEnd, 150.333, 5e-4);
    EXPECT_NEAR(r.timeToEnd, 75.0, 1e-6);
    EXPECT_NEAR(r.timeToEndOfSection, 75.166, 5e-4);

    // PgDown: the only enabled line is chosen again, announced as a new active line.
    party.plannings.clear();
    auto *next = window->findChild<QAction *>(QStringLiteral("actionSelectNextLine"));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->shortcut(), QKeySequence(Qt::Key_PageDown));
    next->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !party.plannings.empty(); }, waitMs));
    EXPECT_EQ(party.plannings.front(), 1);

    // The line planning window: made once, fed with the bus's logger statuses.
    auto *planningAction = window->findChild<QAction *>(QStringLiteral("actionLinePlanning"));
    ASSERT_NE(planningAction, nullptr);
    planningAction->trigger();
    planningAction->trigger();
    const auto dialogs = window->findChildren<DiaLinePlanning *>();
    ASSERT_EQ(dialogs.size(), 1);
    DiaLinePlanning *dialog = dialogs.front();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->workingList().activeLineId(), 7);
    auto *table = dialog->findChild<QTableWidget *>(QStringLiteral("tableLines"));
    auto *toggleActive = dialog->findChild<QPushButton *>(QStringLiteral("btnMakeActive"));
    table->selectRow(0);
    EXPECT_TRUE(toggleActive->isEnabled());
    auto status = std::make_shared<Data::LoggerStatus>();
    status->state = 1;
    party.sendMessage(OrvixShared::OrvixMessage(0, status));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !toggleActive->isEnabled(); }, waitMs));
    Tvl::Testing::screenshot(*dialog, QStringLiteral("orvix_line_planning"));

    window->close();
    window.reset();
    EXPECT_FALSE(
        QSettings().value(QStringLiteral("DiaLinePlanning/geometry")).toByteArray().isEmpty());
    QFile file(linesPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), lines);
    EXPECT_TRUE(prompt->shown.isEmpty()) << prompt->shown.join('\n').toStdString();

    // A geo-locator added while the line is active gets its offsets and is kept in the file.
    GeoLocatorHandling::instance().addGeoLocator(
        GL::GeoLocator(QString(), 2, Math::Point3D(150, 190, 0)));
    GL::GeoLocCollection saved;
    ASSERT_TRUE(saved.readFile(geoLocatorsPath));
    ASSERT_EQ(saved.count(), 2);
    EXPECT_EQ(saved.items()[1].description(), QString("Wreck1"));
    EXPECT_NEAR(saved.items()[1].meanMp(), 1050.0, 1e-4);
    EXPECT_NEAR(saved.items()[1].meanDeltaX(), 10.0, 1e-4);
}
