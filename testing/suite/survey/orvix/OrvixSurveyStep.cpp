#include "SuiteRun.h"

#include "logging/Logger.h"
#include "mainwindow/Orvix.h"
#include "testing/FreeUdpPort.h"
#include "util/widgets/IUserPrompt.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QSettings>
#include <QTest>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int waitMs = 30000;
// Each line runs a little over the minute a line needs.
constexpr int lineMs = 62000;

// No one at the console: every question is answered Yes and kept for the report.
class UnattendedPrompt : public Tvl::Util::IUserPrompt
{
public:
    void inform(QMessageBox::Icon, const QString &, const QString &text) override
    {
        shown << text;
    }
    QMessageBox::StandardButton ask(QMessageBox::Icon, const QString &, const QString &text,
        QMessageBox::StandardButtons) override
    {
        shown << text;
        return QMessageBox::Yes;
    }
    QStringList shown;
};

using Tvl::Testing::freeUdpPort;

// The sample survey of a simulated vessel (position, motion, multibeam and single beams) as
// shipped, on a port of the test's own and at 10 pings a second, so that the run stays short
// under the sanitizers.
QString writeConfiguration(quint16 port)
{
    QFile sample(QStringLiteral(TVL_SOURCE_DIR "/apps/orvix/samples/simulated-survey.xml"));
    if (!sample.open(QIODevice::ReadOnly))
        return QString();
    QByteArray text = sample.readAll();
    const QByteArray shippedPort = "<Network-PortNumber>20000</Network-PortNumber>";
    const QByteArray shippedRate = "<UpdateRate Type=\"double\" Value=\"25\"/>";
    if (text.count(shippedPort) != 1 || text.count(shippedRate) != 1)
        return QString();
    text.replace(shippedPort, "<Network-PortNumber>" + QByteArray::number(port) + "</Network-PortNumber>");
    text.replace(shippedRate, "<UpdateRate Type=\"double\" Value=\"10\"/>");
    QFile out(SuiteRun::surveyConfiguration());
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size())
        return QString();
    return out.fileName();
}

} // namespace

// Orvix starts with the survey configuration and goes online as its command line
// "Orvix survey.xml -online" asks, records two lines of over a minute each with its record
// button and goes offline again.
TEST(OrvixSurveyStep, RecordsTwoLinesOfTheSimulatedVessel)
{
    QCoreApplication::setOrganizationName(QStringLiteral("Tarvelin"));
    QCoreApplication::setApplicationName(QStringLiteral("Orvix"));
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, SuiteRun::folder(QStringLiteral("orvix-settings")));
    QSettings().setValue(QStringLiteral("ProjectFolder"), SuiteRun::recordings());

    const quint16 port = freeUdpPort();
    ASSERT_NE(port, 0);
    OrvixSetup setup;
    setup.startup.startConfiguration = writeConfiguration(port);
    ASSERT_FALSE(setup.startup.startConfiguration.isEmpty());
    setup.startup.startOnline = QStringLiteral("yes");
    setup.instanceMutexFolder = SuiteRun::folder();
    setup.plannedLinesFile = SuiteRun::folder() + QStringLiteral("/LinePlanning.csv");
    setup.shortcutFile = SuiteRun::folder() + QStringLiteral("/ShortcutKeys.ini");
    auto prompt = std::make_shared<UnattendedPrompt>();
    setup.prompt = prompt;

    auto window = std::make_unique<Orvix>(setup);
    window->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->isOnline(); }, waitMs))
        << prompt->shown.join('\n').toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->recordAction()->isEnabled(); }, waitMs));
    Logger *logger = window->logger();
    for (int line = 0; line < 2; ++line) {
        window->recordAction()->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return logger->isLogging(); }, waitMs))
            << prompt->shown.join('\n').toStdString();
        QElapsedTimer recording;
        recording.start();
        while (recording.elapsed() < lineMs)
            QTest::qWait(200);
        if (line == 1)
            window->grab().save(SuiteRun::screenshots() + QStringLiteral("/Orvix-recording.png"));
        window->recordAction()->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !logger->isLogging(); }, waitMs));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window->recordAction()->isChecked(); }, waitMs));
        // A pause between the lines, as at the end of a line.
        QTest::qWait(3000);
    }
    window->onlineAction()->trigger();
    EXPECT_FALSE(window->isOnline());
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    const QStringList raw = SuiteRun::recordedFiles(QStringLiteral("tvlraw"));
    const QStringList results = SuiteRun::recordedFiles(QStringLiteral("tvlres"));
    ASSERT_EQ(raw.size(), 2) << raw.join(' ').toStdString();
    ASSERT_EQ(results.size(), 2) << results.join(' ').toStdString();
    for (const QString &file : raw + results)
        EXPECT_GT(QFileInfo(file).size(), 100000) << file.toStdString();
}
