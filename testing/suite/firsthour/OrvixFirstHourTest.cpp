#include "SampleSurvey.h"

#include "display/DisplayHandling.h"
#include "display/DisplaySetList.h"
#include "displaybase/OrvixWidgetBase.h"
#include "logging/Logger.h"
#include "mainwindow/Orvix.h"
#include "mainwindow/StatusBar.h"
#include "testing/FreeUdpPort.h"
#include "testing/ScopedHome.h"
#include "util/widgets/IUserPrompt.h"
#include "widgets/QClickableLabel.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QMutex>
#include <QSettings>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

constexpr int onlineWithinMs = 30000;

// The console's warnings, from every thread, while it lives.
class LogCapture
{
public:
    LogCapture()
    {
        current = this;
        m_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        current = nullptr;
    }
    QStringList lines() const
    {
        const QMutexLocker lock(&m_mutex);
        return m_lines;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (LogCapture *capture = current) {
            const QMutexLocker lock(&capture->m_mutex);
            capture->m_lines << text;
            if (capture->m_previous && type != QtDebugMsg)
                capture->m_previous(type, context, text);
        }
    }
    static inline LogCapture *current = nullptr;
    QtMessageHandler m_previous = nullptr;
    mutable QMutex m_mutex;
    QStringList m_lines;
};

// No one at the console: every question is answered Yes, every box kept with its title.
class RecordingPrompt : public Tvl::Util::IUserPrompt
{
public:
    void inform(QMessageBox::Icon, const QString &title, const QString &text) override
    {
        shown << title + QStringLiteral(": ") + text;
        if (whileOpen)
            whileOpen();
    }
    QMessageBox::StandardButton ask(QMessageBox::Icon, const QString &title, const QString &text,
        QMessageBox::StandardButtons) override
    {
        shown << title + QStringLiteral(": ") + text;
        return QMessageBox::Yes;
    }
    QStringList shown;
    // Runs while a box is "open", as the user reads it.
    std::function<void()> whileOpen;
};

// Every text the online field showed, sampled often.
class OnlineFieldWatch
{
public:
    explicit OnlineFieldWatch(Orvix &window)
        : m_label(qobject_cast<StatusBar *>(window.statusBar())->onlineLabel())
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { sample(); });
        m_timer.start(20);
    }
    QString text() const { return m_label->text(); }
    void sample()
    {
        if (m_texts.isEmpty() || m_texts.last() != m_label->text())
            m_texts << m_label->text();
    }
    const QStringList &texts() const { return m_texts; }

private:
    Tvl::Widgets::QClickableLabel *m_label;
    QTimer m_timer;
    QStringList m_texts;
};

// An account that never ran Orvix: an empty home without a documents folder, fresh settings.
class OrvixFirstHourTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scratch.isValid());
        ASSERT_FALSE(QFileInfo::exists(documents()));
        QCoreApplication::setOrganizationName(QStringLiteral("Tarvelin"));
        QCoreApplication::setApplicationName(QStringLiteral("Orvix"));
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
            scratch.filePath(QStringLiteral("settings")));
        prompt = std::make_shared<RecordingPrompt>();
    }
    void TearDown() override
    {
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static QString documents() { return QDir::homePath() + QStringLiteral("/Documents"); }

    // Started as "Orvix <configuration> -online" starts it.
    void start(const QByteArray &configuration)
    {
        const QString path = scratch.filePath(QStringLiteral("survey.xml"));
        ASSERT_TRUE(SampleSurvey::write(path, configuration));
        OrvixSetup setup;
        setup.startup.startConfiguration = path;
        setup.startup.startOnline = QStringLiteral("yes");
        setup.startup.startDisplaySet = startDisplaySet;
        setup.instanceMutexFolder = scratch.path();
        setup.plannedLinesFile = scratch.filePath(QStringLiteral("LinePlanning.csv"));
        setup.shortcutFile = scratch.filePath(QStringLiteral("ShortcutKeys.ini"));
        setup.prompt = prompt;
        started.start();
        window = std::make_unique<Orvix>(setup);
        window->show();
        watch = std::make_unique<OnlineFieldWatch>(*window);
    }

    QString shown() const { return prompt->shown.join(QLatin1Char('\n')); }

    const Tvl::Testing::ScopedHome home;
    QTemporaryDir scratch;
    std::shared_ptr<RecordingPrompt> prompt;
    std::unique_ptr<Orvix> window;
    std::unique_ptr<OnlineFieldWatch> watch;
    QElapsedTimer started;
    // The display set to open at start, as "-displayset=" names it.
    QString startDisplaySet;
};

QStringList rawFiles(const QString &folder)
{
    return QDir(folder).entryList({ QStringLiteral("*.tvlraw") }, QDir::Files);
}

} // namespace

// The first start: the default log folder is made, Orvix goes online on the sample survey
// within 30 s with its device's port bound as the kernel sees it, and records a raw file there.
TEST_F(OrvixFirstHourTest, GoesOnlineWithItsPortBoundAndRecordsIntoTheMadeLogFolder)
{
    const quint16 port = Tvl::Testing::freeUdpPort();
    ASSERT_NE(port, 0);
    ASSERT_FALSE(SampleSurvey::udpPortBound(port));
    start(SampleSurvey::onUdpPort(SampleSurvey::text(), port));
    ASSERT_TRUE(QTest::qWaitFor([&] { return watch->text() == QLatin1String("ONLINE"); },
        onlineWithinMs - int(started.elapsed())))
        << watch->texts().join(QLatin1String(" | ")).toStdString() << '\n'
        << shown().toStdString();
    EXPECT_TRUE(SampleSurvey::udpPortBound(port));
    EXPECT_TRUE(QFileInfo(documents()).isDir());
    EXPECT_EQ(window->globalSettings().ProjectFolder, documents());
    EXPECT_TRUE(prompt->shown.isEmpty()) << shown().toStdString();

    ASSERT_TRUE(
        QTest::qWaitFor([&] { return window->recordAction()->isEnabled(); }, onlineWithinMs));
    window->recordAction()->trigger();
    Logger *logger = window->logger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return logger->isLogging(); }, onlineWithinMs))
        << shown().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !rawFiles(documents()).isEmpty(); }, onlineWithinMs));
    window->recordAction()->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !logger->isLogging(); }, onlineWithinMs));
    const QStringList raw = rawFiles(documents());
    ASSERT_EQ(raw.size(), 1);
    EXPECT_GT(QFileInfo(QDir(documents()).filePath(raw.first())).size(), 0);
    window->onlineAction()->trigger();
    EXPECT_FALSE(window->isOnline());
    EXPECT_TRUE(QTest::qWaitFor([&] { return watch->text() == QLatin1String("OFFLINE"); }, 5000));
    EXPECT_FALSE(SampleSurvey::udpPortBound(port));
}

namespace {

struct BrokenPort
{
    const char *name;
    // The second device's port properties; %1 is a TCP port the test holds.
    const char *properties;
    const char *reason;
};

void PrintTo(const BrokenPort &broken, std::ostream *out)
{
    *out << broken.name;
}

class OrvixBrokenPortTest : public OrvixFirstHourTest,
                            public ::testing::WithParamInterface<BrokenPort>
{ };

const BrokenPort brokenPorts[] = {
    { "TakenTcpServerPort",
        "<ConnectionType>TcpServer</ConnectionType><Network-PortNumber>%1</Network-PortNumber>"
        "<Network-OutputPortOffset>0</Network-OutputPortOffset><Network-Flags>0</Network-Flags>"
        "<Network-IP>0.0.0.0</Network-IP>",
        "TCP server port %1 cannot listen: " },
    { "MissingSerialDevice",
        "<ConnectionType>Serial</ConnectionType><Serial-PortNumber>250</Serial-PortNumber>"
        "<Serial-BaudRate>9600</Serial-BaudRate><Serial-StartBits>1</Serial-StartBits>"
        "<Serial-StopBits>1</Serial-StopBits><Serial-DataBits>8</Serial-DataBits>"
        "<Serial-Parity>0</Serial-Parity>",
        "COM250 (/dev/ttyS249) cannot be opened: " },
};

} // namespace

// A device whose port cannot be opened is named with the reason in the status bar and the log;
// the other device goes on, and a plain ONLINE is never shown.
TEST_P(OrvixBrokenPortTest, NamesTheDeviceAndNeverShowsAPlainOnline)
{
    const BrokenPort &broken = GetParam();
    QTcpServer holder;
    ASSERT_TRUE(holder.listen(QHostAddress::Any, 0));
    const QString held = QString::number(holder.serverPort());
    const quint16 port = Tvl::Testing::freeUdpPort();
    ASSERT_NE(port, 0);
    const QByteArray configuration = SampleSurvey::withSecondDevice(
        SampleSurvey::onUdpPort(SampleSurvey::text(), port), QStringLiteral("Echo Sounder"),
        QString::fromLatin1(broken.properties).arg(held).toUtf8());
    ASSERT_FALSE(configuration.isEmpty());
    const LogCapture log;
    start(configuration);

    const QString named
        = QStringLiteral("Device 'Echo Sounder': ") + QString::fromLatin1(broken.reason).arg(held);
    const QString expected = QStringLiteral("ONLINE, 1 of 2 devices failed: ") + named;
    ASSERT_TRUE(QTest::qWaitFor([&] { return watch->text().startsWith(expected); }, onlineWithinMs))
        << watch->texts().join(QLatin1String(" | ")).toStdString() << '\n'
        << shown().toStdString();
    // The simulated vessel's own port is open all the same.
    EXPECT_TRUE(SampleSurvey::udpPortBound(port));
    QTest::qWait(1500);
    watch->sample();
    EXPECT_FALSE(watch->texts().contains(QStringLiteral("ONLINE")))
        << watch->texts().join(QLatin1String(" | ")).toStdString();
    bool logged = false;
    for (const QString &line : log.lines())
        logged = logged || line.startsWith(named);
    EXPECT_TRUE(logged) << log.lines().join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Ports, OrvixBrokenPortTest, ::testing::ValuesIn(brokenPorts),
    [](const ::testing::TestParamInfo<BrokenPort> &info) { return std::string(info.param.name); });

// While the log-folder check's box is open the status says it is going online, never ONLINE,
// and no port is opened; refused, it is offline.
TEST_F(OrvixFirstHourTest, ShowsNoOnlineBehindTheLogFolderBox)
{
    QFile plain(scratch.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    QSettings().setValue(
        QStringLiteral("ProjectFolder"), plain.fileName() + QStringLiteral("/logs"));
    const quint16 port = Tvl::Testing::freeUdpPort();
    ASSERT_NE(port, 0);
    QStringList behindTheBox;
    bool portBoundBehindTheBox = false;
    prompt->whileOpen = [&] {
        // As long as a user reads it; the status updates of the data handling arrive meanwhile.
        QElapsedTimer open;
        open.start();
        while (open.elapsed() < 2000) {
            QTest::qWait(50);
            behindTheBox << watch->text();
        }
        portBoundBehindTheBox = SampleSurvey::udpPortBound(port);
    };
    start(SampleSurvey::onUdpPort(SampleSurvey::text(), port));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !prompt->shown.isEmpty(); }, onlineWithinMs));
    EXPECT_TRUE(prompt->shown.first().startsWith(QStringLiteral(
        "Check log folder: Unable to go online when the selected log folder does not exist!")))
        << shown().toStdString();
    ASSERT_FALSE(behindTheBox.isEmpty());
    EXPECT_FALSE(behindTheBox.contains(QStringLiteral("ONLINE")))
        << behindTheBox.join(QLatin1String(" | ")).toStdString();
    EXPECT_TRUE(behindTheBox.contains(QStringLiteral("GOING ONLINE...")))
        << behindTheBox.join(QLatin1String(" | ")).toStdString();
    EXPECT_FALSE(portBoundBehindTheBox);
    EXPECT_TRUE(QTest::qWaitFor([&] { return watch->text() == QLatin1String("OFFLINE"); }, 5000))
        << watch->texts().join(QLatin1String(" | ")).toStdString();
    EXPECT_FALSE(window->isOnline());
    // A folder the user chose is not made for them.
    EXPECT_FALSE(QFileInfo::exists(plain.fileName() + QStringLiteral("/logs")));
}

// The default display set at the size of a first start: the Graph display's plot gets a share
// of its panel that shows curves, not a strip of a few pixels under its statistics table.
TEST_F(OrvixFirstHourTest, DefaultDisplaySetGivesTheGraphPlotItsShare)
{
    const quint16 port = Tvl::Testing::freeUdpPort();
    ASSERT_NE(port, 0);
    start(SampleSurvey::onUdpPort(SampleSurvey::text(), port));
    // Two thirds of a 1920 x 1200 screen, as a first start opens.
    window->resize(1280, 800);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->isOnline(); }, onlineWithinMs));
    window->displayHandling()->createDefaultDisplaySet();
    QWidget *plot = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            plot = window->findChild<QWidget *>(QStringLiteral("plotGraph"));
            return plot && plot->isVisible();
        },
        10000));
    QTest::qWait(500);
    QWidget *graph = plot->parentWidget();
    ASSERT_NE(graph, nullptr);
    EXPECT_GE(plot->height(), 100) << "plot " << plot->height() << " of " << graph->height();
    EXPECT_GE(plot->height() * 2, graph->height())
        << "plot " << plot->height() << " of " << graph->height();
}

// The sample display set shipped beside the sample survey, in the display sets' own format and
// opened as "-displayset=Simulated Survey" opens it: the I/O status, numerical, chart and ping
// result panels are there at once and show the simulated vessel's live data.
TEST_F(OrvixFirstHourTest, SampleDisplaySetShowsTheSimulatedVessel)
{
    const QString sets = Display::displaySetsFolder(true);
    ASSERT_TRUE(
        QFile::copy(SampleSurvey::sampleFolder() + QStringLiteral("/simulated-survey-displays.xml"),
            sets + QStringLiteral("/Simulated Survey.xml")));
    startDisplaySet = QStringLiteral("Simulated Survey");
    const quint16 port = Tvl::Testing::freeUdpPort();
    ASSERT_NE(port, 0);
    start(SampleSurvey::onUdpPort(SampleSurvey::text(), port));
    window->resize(1280, 800);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return watch->text() == QLatin1String("ONLINE"); }, onlineWithinMs));

    const QMap<int, const char *> wanted { { 101, "I/O Status" }, { 102, "Numerical" },
        { 104, "Ping Result" }, { 105, "Chart" } };
    QMap<int, Display::OrvixWidgetBase *> panels;
    for (Display::OrvixWidgetBase *display : window->findChildren<Display::OrvixWidgetBase *>())
        if (wanted.contains(display->displayType()))
            panels.insert(display->displayType(), display);
    ASSERT_EQ(panels.keys(), wanted.keys());
    // Live data moves every panel's picture on.
    QTest::qWait(3000);
    QMap<int, QImage> before;
    for (auto it = panels.cbegin(); it != panels.cend(); ++it) {
        EXPECT_TRUE(it.value()->isVisible()) << wanted.value(it.key());
        EXPECT_GE(it.value()->height(), 80) << wanted.value(it.key());
        before.insert(it.key(), it.value()->grab().toImage());
    }
    QTest::qWait(3000);
    for (auto it = panels.cbegin(); it != panels.cend(); ++it) {
        const QImage after = it.value()->grab().toImage();
        EXPECT_NE(after, before.value(it.key())) << wanted.value(it.key()) << " shows nothing new";
        after.save(scratch.filePath(QString::number(it.key()) + QStringLiteral(".png")));
    }
    if (qEnvironmentVariableIsSet("TVL_KEEP_SCREENSHOTS"))
        window->grab().save(qEnvironmentVariable("TVL_KEEP_SCREENSHOTS")
            + QStringLiteral("/Orvix-sample-displays.png"));
}

// A home whose documents folder cannot be made (a file is in the way): the default log folder
// is told once, with its path, on the console and in the status bar; going online then stops
// at the log-folder check.
TEST_F(OrvixFirstHourTest, TellsWhenTheDefaultLogFolderCannotBeMade)
{
    const QString documentsFile = documents();
    ASSERT_TRUE(SampleSurvey::write(documentsFile, "a file, not a folder"));
    const LogCapture log;
    const quint16 port = Tvl::Testing::freeUdpPort();
    ASSERT_NE(port, 0);
    start(SampleSurvey::onUdpPort(SampleSurvey::text(), port));
    const QString told
        = QStringLiteral("The folder ") + documentsFile + QStringLiteral(" cannot be made: ");
    const auto *bar = qobject_cast<StatusBar *>(window->statusBar());
    EXPECT_TRUE(bar->cursorLabel()->text().startsWith(told))
        << bar->cursorLabel()->text().toStdString();
    int times = 0;
    for (const QString &line : log.lines())
        times += line.startsWith(told) ? 1 : 0;
    EXPECT_EQ(times, 1) << log.lines().join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !prompt->shown.isEmpty(); }, onlineWithinMs));
    EXPECT_TRUE(prompt->shown.first().startsWith(QStringLiteral("Check log folder: ")))
        << shown().toStdString();
}
