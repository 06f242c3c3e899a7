#include "ScratchWindowSetup.h"

#include "acquisition/bus/IModuleInterface.h"
#include "acquisition/bus/OrvixMessage.h"
#include "acquisition/items/LinePlanning.h"
#include "data/results/LineOffsetResult.h"
#include "data/results/LoggerStatus.h"
#include "data/results/VehiclePosResult.h"
#include "lineplanning/DiaGeoLocators.h"
#include "lineplanning/DiaLinePlanning.h"
#include "lineplanning/GeoLocAdapter.h"
#include "lineplanning/GeoLocatorHandling.h"
#include "mainwindow/Orvix.h"
#include "surveyconfig/Creator.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "testing/ScratchSettings.h"
#include "testing/WidgetScreenshot.h"
#include "util/widgets/IUserPrompt.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Tvl;

namespace {

constexpr int waitMs = 10000;

class SilentPrompt : public Tvl::Util::IUserPrompt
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

    // The geo-locator window: a mark at the steered position, contacts from a database and
    // an ASCII export; the geo-locator file then holds what the window showed.
    auto *geoAction = window->findChild<QAction *>(QStringLiteral("actionGeoLocators"));
    ASSERT_NE(geoAction, nullptr);
    geoAction->trigger();
    auto *geoWindow = window->findChild<DiaGeoLocators *>();
    ASSERT_NE(geoWindow, nullptr);
    EXPECT_TRUE(geoWindow->isVisible());
    party.offsets.clear();
    ASSERT_TRUE(QTest::qWaitFor(steeredOnLine, waitMs));
    Math::Point3D steered;
    QString steeredText;
    ASSERT_TRUE(geoWindow->adapter().currentPosition(steered, steeredText));
    EXPECT_TRUE(steeredText.endsWith(QStringLiteral(" (steered)"))) << steeredText.toStdString();
    QStringList boxes;
    // Works every modal window while it runs: the edit dialog and message boxes are
    // accepted, the file dialog and the export dialog get their files.
    const QString contactsPath = folder.filePath(QStringLiteral("contacts.db3"));
    const QString exportPath = folder.filePath(QStringLiteral("export.txt"));
    QTimer driver;
    driver.setInterval(10);
    // Each answer is queued: a dialog's accept may open the next box, which the driver must
    // be free to answer.
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal->property("driven").toBool())
            return;
        modal->setProperty("driven", true);
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            boxes << box->text();
            QAbstractButton *button = box->button(QMessageBox::Yes);
            if (!button)
                button = box->button(QMessageBox::Ok);
            QTimer::singleShot(0, button, &QAbstractButton::click);
        } else if (auto *files = qobject_cast<QFileDialog *>(modal)) {
            files->selectFile(contactsPath);
            QTimer::singleShot(0, files, [files] { static_cast<QDialog *>(files)->accept(); });
        } else if (auto *dialog = qobject_cast<QDialog *>(modal)) {
            if (auto *file = dialog->findChild<QLineEdit *>(QStringLiteral("edtFile")))
                file->setText(exportPath);
            QTimer::singleShot(0, dialog, &QDialog::accept);
        }
    });
    driver.start();
    auto *add = geoWindow->findChild<QToolButton *>(QStringLiteral("btnAdd"));
    ASSERT_NE(add, nullptr);
    add->click();
    GL::GeoLocCollection shown = GeoLocatorHandling::instance().collectionWrapper()->copy();
    ASSERT_EQ(shown.count(), 2);
    EXPECT_NEAR(shown.items()[1].shape().at(0).x, 150.0, 1e-6);
    EXPECT_NEAR(shown.items()[1].meanMp(), 1050.0, 1e-4);
    EXPECT_NEAR(shown.items()[1].meanDeltaX(), 10.0, 1e-4);
    const QString sqlite = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (!sqlite.isEmpty()) {
        QProcess process;
        process.start(sqlite, {contactsPath});
        process.write("CREATE TABLE ContactData (Name TEXT, deletedYN INTEGER, ClickX REAL, "
                      "ClickY REAL, CaptureDTUTC TEXT);\n"
                      "INSERT INTO ContactData VALUES ('Contact A', 0, 160.5, 195.25, "
                      "'03/04/21 10:11:12');\n");
        process.closeWriteChannel();
        ASSERT_TRUE(process.waitForFinished(10000));
        auto *tools = geoWindow->findChild<QToolButton *>(QStringLiteral("btnTools"));
        ASSERT_NE(tools, nullptr);
        for (QAction *action : tools->menu()->actions())
            if (action->text() == QStringLiteral("Import From SonarWiz..."))
                action->trigger();
        shown = GeoLocatorHandling::instance().collectionWrapper()->copy();
        ASSERT_EQ(shown.count(), 3) << boxes.join('\n').toStdString();
        EXPECT_EQ(shown.items()[2].description(), QStringLiteral("Contact A"));
        EXPECT_EQ(shown.items()[2].id(), 3);
    }
    auto *tools = geoWindow->findChild<QToolButton *>(QStringLiteral("btnTools"));
    for (QAction *action : tools->menu()->actions())
        if (action->text() == QStringLiteral("Export to ASCII File..."))
            action->trigger();
    driver.stop();
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_TRUE(boxes.last().startsWith(QStringLiteral("Exported %1 Geo Locators.").arg(shown.count())))
        << boxes.join('\n').toStdString();
    QFile exported(exportPath);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    EXPECT_EQ(exported.readAll().count("\r\n"), shown.count());
    shown = GeoLocatorHandling::instance().collectionWrapper()->copy();

    window->close();
    window.reset();
    {
        GL::GeoLocCollection readBack;
        ASSERT_TRUE(readBack.readFile(geoLocatorsPath));
        ASSERT_EQ(readBack.count(), shown.count());
        for (int i = 0; i < shown.count(); ++i) {
            EXPECT_EQ(readBack.items()[size_t(i)].description(), shown.items()[size_t(i)].description());
            EXPECT_EQ(readBack.items()[size_t(i)].id(), shown.items()[size_t(i)].id());
            EXPECT_NEAR(readBack.items()[size_t(i)].shape().at(0).y,
                shown.items()[size_t(i)].shape().at(0).y, 1e-3);
        }
    }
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
    ASSERT_EQ(saved.count(), shown.count() + 1);
    // Named after the last one, as the collection names.
    EXPECT_EQ(saved.items().back().description(), shown.nextFreeName());
    EXPECT_NEAR(saved.items().back().meanMp(), 1050.0, 1e-4);
    EXPECT_NEAR(saved.items().back().meanDeltaX(), 10.0, 1e-4);
}

// "Reverse Active Line" by transit lines, reverse rule and remote display; F7 acts only when
// the action is enabled.
TEST(OrvixLinePlanningTest, ReverseActionFollowsTransitLinesRuleAndRemoteDisplay)
{
    Tvl::Testing::ScratchSettings folder;
    ASSERT_TRUE(folder.isValid());
    QCoreApplication::setOrganizationName(QStringLiteral("Tarvelin"));
    QCoreApplication::setApplicationName(QStringLiteral("Orvix"));
    Orvix window(scratchWindowSetup(folder.path(), std::make_shared<SilentPrompt>()));
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto *reverse = window.findChild<QAction *>(QStringLiteral("actionReverseActiveLine"));
    ASSERT_NE(reverse, nullptr);
    EXPECT_EQ(reverse->shortcut(), QKeySequence(Qt::Key_F7));
    QSignalSpy refreshes(&window, &Orvix::requestTransitLineRefresh);

    struct Case
    {
        bool transitLines;
        int bearingRule;
        bool remote;
        const char *text;
        bool enabled;
    };
    const Case cases[] = {
        { false, 0, false, "Reverse Active Line", true },
        { true, 0, false, "Reverse Active Line", true },
        { false, 1, false, "Reverse Active Line", false },
        { true, 1, false, "Refresh Transit Line", true },
        { true, 2, false, "Refresh Transit Line", true },
        { false, 0, true, "Reverse Active Line", false },
        { true, 0, true, "Reverse Active Line", false },
        { false, 2, true, "Reverse Active Line", false },
        { true, 1, true, "Refresh Transit Line", false },
    };
    for (const Case &c : cases) {
        OrvixShared::GlobalSettings settings = window.globalSettings();
        settings.AutoLineCreation.AddTransitLine = c.transitLines;
        settings.AutoLineBearing = c.bearingRule;
        settings.Remoting.role = c.remote ? OrvixShared::RemotingSettings::RoleClient
                                 : OrvixShared::RemotingSettings::RoleNone;
        window.applyGlobalSettings(settings);
        const std::string name = std::to_string(c.transitLines) + "/" + std::to_string(c.bearingRule)
            + "/" + std::to_string(c.remote);
        EXPECT_EQ(reverse->text(), QString::fromLatin1(c.text)) << name;
        EXPECT_EQ(reverse->isEnabled(), c.enabled) << name;

        // With a rule F7 asks for a new transit line, and only while the action is enabled.
        refreshes.clear();
        QTest::keyClick(&window, Qt::Key_F7);
        EXPECT_EQ(refreshes.count(), c.enabled && c.bearingRule != 0 ? 1 : 0) << name;
    }
}
