#include "mainwindow/StatusBar.h"

#include "acquisition/items/AlertStatus.h"
#include "acquisition/items/RawDataStatus.h"
#include "data/results/LineOffsetResult.h"
#include "data/results/LoggerStatus.h"
#include "widgets/QClickableLabel.h"

#include <QApplication>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QSplitter>

#include <gtest/gtest.h>

using Tvl::Data::LoggerStatus;
using Tvl::OrvixShared::AlertStatusEntry;
using Tvl::Widgets::QClickableLabel;

namespace {

const QColor red(212, 37, 37);

LoggerStatus loggerStatus(qint32 state, double time, qint64 rawSize, qint64 resultSize)
{
    LoggerStatus status;
    status.state = state;
    status.time = time;
    status.firstFilePath = QStringLiteral("/data/Survey_001.tvlraw");
    status.secondFilePath = QStringLiteral("/data/Survey_001.tvlres");
    status.firstFileSize = rawSize;
    status.secondFileSize = resultSize;
    status.recordingNumber = 1;
    return status;
}

QColor background(const QLabel *label)
{
    return label->palette().color(QPalette::Window);
}

QColor foreground(const QLabel *label)
{
    return label->palette().color(QPalette::WindowText);
}

class StatusBarTest : public testing::Test
{
protected:
    StatusBar bar;
};

} // namespace

TEST_F(StatusBarTest, StartsWithItsFieldsHidden)
{
    EXPECT_EQ(bar.accessibleDescription(), QStringLiteral("Status Bar"));
    EXPECT_EQ(bar.cursorLabel()->text(), QStringLiteral(" "));
    const std::pair<QClickableLabel *, const char *> permanent[] = { { bar.loggerLabel(), "" },
        { bar.lineOffsetLabel(), "<No Line>" }, { bar.alertLabel(), "No Alerts" },
        { bar.onlineLabel(), "ONLINE" }, { bar.cpuLabel(), "CPU" }, { bar.clockLabel(), "CLOCK" } };
    for (const auto &[label, text] : permanent) {
        EXPECT_EQ(label->text(), QString::fromUtf8(text));
        EXPECT_TRUE(label->isHidden()) << text;
        EXPECT_EQ(label->frameShape(), QFrame::Panel);
        EXPECT_EQ(label->frameShadow(), QFrame::Sunken);
    }
    // Every field is a splitter field, the cursor text with stretch 2, in the table's order.
    ASSERT_EQ(bar.splitter()->count(), 7);
    EXPECT_EQ(bar.splitter()->widget(0), bar.cursorLabel());
    EXPECT_EQ(bar.splitter()->widget(6), bar.clockLabel());
    EXPECT_EQ(bar.stretchFactors(), QList<int>({ 2, 1, 1, 1, 1, 1, 1 }));
    EXPECT_EQ(bar.cursorLabel()->minimumWidth(), 20);
    bar.setDisplayCursorMessage(QStringLiteral("E 500000.00 N 5760000.00"));
    EXPECT_EQ(bar.cursorLabel()->toolTip(), QStringLiteral("E 500000.00 N 5760000.00"));
}

TEST_F(StatusBarTest, LoggerFieldShowsFilesAndRatesFromTheSecondStatus)
{
    // Not recording and nothing closing: hidden.
    EXPECT_FALSE(bar.setLoggerStatus(loggerStatus(0, 10.0, 0, 0)));
    EXPECT_TRUE(bar.loggerLabel()->isHidden());
    LoggerStatus closing = loggerStatus(0, 11.0, 0, 0);
    closing.flagC = true;
    bar.setLoggerStatus(closing);
    EXPECT_FALSE(bar.loggerLabel()->isHidden());
    EXPECT_EQ(bar.loggerLabel()->text(), QStringLiteral("Closing Log Files..."));

    // 1536 bytes = 1.50 KB, 2048 bytes = 2.00 KB.
    EXPECT_TRUE(bar.setLoggerStatus(loggerStatus(1, 0.0, 1536, 2048)));
    EXPECT_EQ(bar.loggerLabel()->text(), QStringLiteral("Survey_001 Raw:1.50 KB Res:2.00 KB"));
    EXPECT_EQ(bar.loggerLabel()->toolTip(),
        QStringLiteral(
            " Raw:/data/Survey_001.tvlraw 1.50 KB\n Res:/data/Survey_001.tvlres 2.00 KB"));

    // The first status has no time yet: still no rates.
    EXPECT_FALSE(bar.setLoggerStatus(loggerStatus(1, 100.0, 1536, 2048)));
    EXPECT_FALSE(bar.loggerLabel()->toolTip().contains(QLatin1Char('@')));

    // 2 s later: raw +2048 bytes (1024 B/s = 1.00 KB/s), result +4096 (2.00 KB/s).
    EXPECT_FALSE(bar.setLoggerStatus(loggerStatus(1, 102.0, 3584, 6144)));
    EXPECT_EQ(bar.loggerLabel()->toolTip(),
        QStringLiteral(" Raw:/data/Survey_001.tvlraw 3.50 KB @1.00 KB/s\n"
                       " Res:/data/Survey_001.tvlres 6.00 KB @2.00 KB/s"));

    // Two statuses of one moment, or a file started anew, give no rate.
    bar.setLoggerStatus(loggerStatus(1, 102.0, 100, 6144));
    EXPECT_FALSE(bar.loggerLabel()->toolTip().contains(QLatin1Char('@')));

    // Leaving the recording state is reported.
    EXPECT_TRUE(bar.setLoggerStatus(loggerStatus(2, 103.0, 100, 6144)));
}

TEST_F(StatusBarTest, AsciiLogFailureShowsInTheLoggerField)
{
    const QString failure = QStringLiteral("ASCII log file /media/usb/a.log cannot be opened");
    bar.setLoggerStatus(loggerStatus(0, 10.0, 0, 0));
    bar.setAsciiLogFailure(failure);
    EXPECT_FALSE(bar.loggerLabel()->isHidden());
    EXPECT_EQ(bar.loggerLabel()->text(), QStringLiteral("ASCII LOG FAILED"));
    EXPECT_EQ(bar.loggerLabel()->toolTip(), failure);
    EXPECT_EQ(bar.loggerLabel()->styleSheet(), QStringLiteral("color: red;"));

    // While recording it stands beside the files.
    bar.setLoggerStatus(loggerStatus(1, 11.0, 1536, 2048));
    EXPECT_EQ(bar.loggerLabel()->text(),
        QStringLiteral("Survey_001 Raw:1.50 KB Res:2.00 KB ASCII LOG FAILED"));
    EXPECT_TRUE(bar.loggerLabel()->toolTip().endsWith(QLatin1Char('\n') + failure));

    // Written again: the field is as before.
    bar.setAsciiLogFailure(QString());
    EXPECT_EQ(bar.loggerLabel()->text(), QStringLiteral("Survey_001 Raw:1.50 KB Res:2.00 KB"));
    EXPECT_TRUE(bar.loggerLabel()->styleSheet().isEmpty());
    bar.setLoggerStatus(loggerStatus(0, 12.0, 0, 0));
    EXPECT_TRUE(bar.loggerLabel()->isHidden());
}

// The anchor log's failure shows as the ASCII log's, beside it when both fail.
TEST_F(StatusBarTest, AnchorLogFailureShowsInTheLoggerField)
{
    const QString anchor = QStringLiteral("Anchor log file /data/TvlAnchorLog.txt cannot be written");
    const QString ascii = QStringLiteral("ASCII log file /media/usb/a.log cannot be opened");
    bar.setLoggerStatus(loggerStatus(0, 10.0, 0, 0));
    bar.setAnchorLogFailure(anchor);
    EXPECT_FALSE(bar.loggerLabel()->isHidden());
    EXPECT_EQ(bar.loggerLabel()->text(), QStringLiteral("ANCHOR LOG FAILED"));
    EXPECT_EQ(bar.loggerLabel()->toolTip(), anchor);
    EXPECT_EQ(bar.loggerLabel()->styleSheet(), QStringLiteral("color: red;"));
    bar.setAsciiLogFailure(ascii);
    EXPECT_EQ(bar.loggerLabel()->text(), QStringLiteral("ASCII LOG FAILED ANCHOR LOG FAILED"));
    EXPECT_EQ(bar.loggerLabel()->toolTip(), ascii + QLatin1Char('\n') + anchor);
    bar.setAsciiLogFailure(QString());
    bar.setAnchorLogFailure(QString());
    EXPECT_TRUE(bar.loggerLabel()->isHidden());
    EXPECT_TRUE(bar.loggerLabel()->styleSheet().isEmpty());
}

// A recording that made no file: red NOT RECORDING with the latest reason as tip, told once
// until the status of a recording that runs after the attempt, or until it is taken back.
TEST_F(StatusBarTest, ARefusedRecordingShowsUntilALaterRecordingRuns)
{
    const QString reason = QStringLiteral("The file \"/media/card/a.tvlraw\" cannot be created: "
                                          "Read-only file system.");
    const QString next = QStringLiteral("The file \"/media/card/b.tvlraw\" cannot be created: "
                                        "Read-only file system.");
    bar.setLoggerStatus(loggerStatus(1, 10.0, 1536, 2048));
    bar.setLoggerStatus(loggerStatus(0, 11.0, 0, 0));
    EXPECT_TRUE(bar.setRecordingFailure(reason, 11.5));
    EXPECT_FALSE(bar.setRecordingFailure(next, 11.6)) << "told once";
    EXPECT_FALSE(bar.loggerLabel()->isHidden());
    EXPECT_EQ(bar.loggerLabel()->text(), QStringLiteral("NOT RECORDING"));
    EXPECT_EQ(bar.loggerLabel()->toolTip(), next);
    EXPECT_EQ(bar.loggerLabel()->styleSheet(), QStringLiteral("color: red;"));

    // A status of the recording before, arriving late, leaves it.
    bar.setLoggerStatus(loggerStatus(1, 11.0, 1536, 2048));
    EXPECT_TRUE(bar.loggerLabel()->text().endsWith(QStringLiteral(" NOT RECORDING")));
    bar.setLoggerStatus(loggerStatus(0, 12.0, 0, 0));
    EXPECT_EQ(bar.loggerLabel()->text(), QStringLiteral("NOT RECORDING"));

    // A recording after it ends it; the next refusal is told again.
    bar.setLoggerStatus(loggerStatus(1, 13.0, 1536, 2048));
    EXPECT_EQ(bar.loggerLabel()->text(), QStringLiteral("Survey_001 Raw:1.50 KB Res:2.00 KB"));
    EXPECT_TRUE(bar.loggerLabel()->styleSheet().isEmpty());
    bar.setLoggerStatus(loggerStatus(0, 14.0, 0, 0));
    EXPECT_TRUE(bar.loggerLabel()->isHidden());
    EXPECT_TRUE(bar.setRecordingFailure(reason, 14.5));

    // Taken back, as when the operator asks to record again.
    EXPECT_FALSE(bar.setRecordingFailure(QString(), 0.0));
    EXPECT_TRUE(bar.loggerLabel()->isHidden());
    EXPECT_TRUE(bar.setRecordingFailure(reason, 15.5));
}

// The logger's statuses are told apart from a refusal by their number, not their clock time: a
// recording that starts after the clock was stepped back an hour ends NOT RECORDING, and one
// sent before the refusal, arriving late, leaves it, whatever its time.
TEST_F(StatusBarTest, ARefusalEndsWithTheNextRecordingAlsoAfterTheClockWasSteppedBack)
{
    const QString reason = QStringLiteral("The file \"/media/card/a.tvlraw\" cannot be created.");
    const auto status = [](qint32 state, double time, quint64 number) {
        LoggerStatus result = loggerStatus(state, time, 1536, 2048);
        result.statusNumber = number;
        return result;
    };
    bar.setLoggerStatus(status(0, 1000.0, 7));
    EXPECT_TRUE(bar.setRecordingFailure(reason, 1000.5, 7));
    bar.setLoggerStatus(status(1, 2000.0, 6));
    EXPECT_TRUE(bar.loggerLabel()->text().endsWith(QStringLiteral(" NOT RECORDING")))
        << "sent before the refusal";
    bar.setLoggerStatus(status(1, 1000.5 - 3600.0, 8));
    EXPECT_EQ(bar.loggerLabel()->text(), QStringLiteral("Survey_001 Raw:1.50 KB Res:2.00 KB"));
    EXPECT_TRUE(bar.loggerLabel()->styleSheet().isEmpty());
}

TEST_F(StatusBarTest, OnlineFieldFollowsRecordingAndOnlineState)
{
    struct Case
    {
        qint32 state;
        qint32 automaticMode;
        bool online;
        const char *text;
        QColor background;
        QColor text_colour;
    };
    const QColor normalBackground = bar.palette().color(QPalette::Window);
    const QColor normalText = bar.palette().color(QPalette::WindowText);
    const Case cases[] = {
        { 1, 0, true, "REC", red, Qt::white },
        { 1, 1, true, "REC(R)", red, Qt::white },
        { 1, 2, true, "REC(L)", red, Qt::white },
        { 1, 3, true, "REC(A)", red, Qt::white },
        { 1, 7, true, "REC(?)", red, Qt::white },
        { 2, 0, true, "PAUSED", Qt::yellow, Qt::black },
        { 5, 0, true, "PAUSED", Qt::yellow, Qt::black },
        { 0, 0, true, "ONLINE", normalBackground, normalText },
        { 0, 0, false, "OFFLINE", normalBackground, normalText },
    };
    // Every port open.
    bar.setPortState(PortOpenState::started({}));
    for (const Case &c : cases) {
        bar.setOnline(c.online);
        LoggerStatus status = loggerStatus(c.state, 50.0, 0, 0);
        status.stateValue = c.automaticMode;
        bar.setLoggerStatus(status);
        const QLabel *label = bar.onlineLabel();
        EXPECT_FALSE(label->isHidden());
        EXPECT_EQ(label->text(), QString::fromLatin1(c.text));
        EXPECT_EQ(label->toolTip(), QString::fromLatin1(c.text));
        EXPECT_EQ(background(label), c.background) << c.text;
        EXPECT_EQ(foreground(label), c.text_colour) << c.text;
        EXPECT_TRUE(label->autoFillBackground());
    }
    EXPECT_FALSE(bar.cpuLabel()->isHidden());
    EXPECT_TRUE(bar.cpuLabel()->text().contains(
        QRegularExpression(QStringLiteral("^Cpu:[ 0-9]{2,}%,[ 0-9]{4,} MB$"))))
        << bar.cpuLabel()->text().toStdString();
}

TEST_F(StatusBarTest, OnlineFieldShowsDroppedInput)
{
    bar.setPortState(PortOpenState::started({}));
    bar.setOnline(true);
    bar.setLoggerStatus(loggerStatus(0, 50.0, 0, 0));
    Tvl::OrvixShared::RawDataStatus status;
    bar.setRawDataStatus(status);
    EXPECT_EQ(bar.onlineLabel()->text(), QStringLiteral("ONLINE"));
    status.droppedPackets = 12;
    bar.setRawDataStatus(status);
    EXPECT_EQ(bar.onlineLabel()->text(), QStringLiteral("ONLINE [12 dropped]"));
    bar.setLoggerStatus(loggerStatus(1, 50.0, 0, 0));
    EXPECT_EQ(bar.onlineLabel()->text(), QStringLiteral("REC [12 dropped]"));
}

// ONLINE only when every enabled device's port is open: until then it is going online, and a
// port that failed is named with its reason and counted, in red.
TEST_F(StatusBarTest, OnlineFieldFollowsThePortsOfTheDevices)
{
    using Port = PortOpenState::Port;
    struct Case
    {
        Port first;
        Port second;
        const char *text;
        bool red;
    };
    const char *refused = "TCP server port 5000 cannot listen: The bound address is already in use";
    const Case cases[] = {
        { Port::Pending, Port::Pending, "GOING ONLINE...", false },
        { Port::Open, Port::Pending, "GOING ONLINE...", false },
        { Port::Open, Port::Open, "ONLINE", false },
        { Port::Failed, Port::Open,
            "ONLINE, 1 of 2 devices failed: Device 'Echo': TCP server port 5000 cannot listen: "
            "The bound address is already in use",
            true },
        { Port::Failed, Port::Pending,
            "GOING ONLINE..., 1 of 2 devices failed: Device 'Echo': TCP server port 5000 cannot "
            "listen: The bound address is already in use",
            true },
        { Port::Failed, Port::Failed,
            "ONLINE, 2 of 2 devices failed: Device 'Echo': TCP server port 5000 cannot listen: "
            "The bound address is already in use; Device 'GNSS': COM7 (/dev/ttyS6) cannot be "
            "opened: No such file or directory",
            true },
    };
    const QColor normalBackground = bar.palette().color(QPalette::Window);
    bar.setOnline(true);
    bar.setLoggerStatus(loggerStatus(0, 50.0, 0, 0));
    for (const Case &c : cases) {
        PortOpenState state = PortOpenState::started(
            { { 3, QStringLiteral("Echo") }, { 8, QStringLiteral("GNSS") } });
        if (c.first == Port::Open) {
            EXPECT_TRUE(state.setOpen(3));
        }
        if (c.first == Port::Failed) {
            EXPECT_TRUE(state.setFailed(3, QString::fromLatin1(refused)));
        }
        if (c.second == Port::Open) {
            EXPECT_TRUE(state.setOpen(8));
        }
        if (c.second == Port::Failed) {
            EXPECT_TRUE(state.setFailed(8,
                QStringLiteral("COM7 (/dev/ttyS6) cannot be opened: No such file or directory")));
        }
        bar.setPortState(state);
        EXPECT_EQ(bar.onlineLabel()->text(), QString::fromLatin1(c.text));
        EXPECT_EQ(bar.onlineLabel()->toolTip(), QString::fromLatin1(c.text));
        EXPECT_EQ(background(bar.onlineLabel()) == red, c.red) << c.text;
        EXPECT_EQ(background(bar.onlineLabel()) == normalBackground, !c.red) << c.text;
    }
    // Before I/O runs (the session checks) it is going online; offline it says so.
    bar.setPortState(PortOpenState());
    EXPECT_EQ(bar.onlineLabel()->text(), QStringLiteral("GOING ONLINE..."));
    bar.setOnline(false);
    EXPECT_EQ(bar.onlineLabel()->text(), QStringLiteral("OFFLINE"));
}

// Unknown devices change nothing; a TCP client that connects after a refusal is open.
TEST(PortOpenStateTest, KnowsOnlyItsDevicesAndTakesALaterConnect)
{
    PortOpenState state = PortOpenState::started({ { 4, QStringLiteral("Sonar") } });
    EXPECT_FALSE(state.setOpen(5));
    EXPECT_FALSE(state.setFailed(5, QStringLiteral("no")));
    EXPECT_FALSE(state.isSettled());
    EXPECT_TRUE(state.setFailed(4, QStringLiteral("Connection refused")));
    EXPECT_FALSE(state.setFailed(4, QStringLiteral("Connection refused")));
    EXPECT_TRUE(state.isSettled());
    EXPECT_EQ(
        state.failures(), QStringList { QStringLiteral("Device 'Sonar': Connection refused") });
    EXPECT_EQ(state.summaryText(), QStringLiteral("ONLINE, 1 of 1 devices failed"));
    EXPECT_EQ(state.onlineText(),
        QStringLiteral("ONLINE, 1 of 1 devices failed: Device 'Sonar': Connection refused"));
    EXPECT_TRUE(state.setOpen(4));
    EXPECT_EQ(state.failedCount(), 0);
    EXPECT_EQ(state.onlineText(), QStringLiteral("ONLINE"));
    EXPECT_FALSE(PortOpenState().isSettled());
}

// Only an open port loses its link: the disconnects that come with every open and close of a
// port change nothing, and a failure keeps its reason.
TEST(PortOpenStateTest, OnlyAnOpenPortIsDisconnected)
{
    PortOpenState state
        = PortOpenState::started({ { 4, QStringLiteral("Sonar") }, { 6, QStringLiteral("GNSS") } });
    EXPECT_FALSE(state.setDisconnected(4));
    EXPECT_FALSE(state.setDisconnected(9));
    EXPECT_TRUE(state.setOpen(4));
    EXPECT_TRUE(state.setFailed(6, QStringLiteral("Connection refused")));
    EXPECT_FALSE(state.setDisconnected(6));
    EXPECT_TRUE(state.setDisconnected(4));
    EXPECT_FALSE(state.setDisconnected(4));
    EXPECT_EQ(state.failures(),
        (QStringList { QStringLiteral("Device 'Sonar': disconnected"),
            QStringLiteral("Device 'GNSS': Connection refused") }));
    EXPECT_TRUE(state.setOpen(4));
    EXPECT_EQ(state.failedCount(), 1);
}

TEST_F(StatusBarTest, LineOffsetField)
{
    Tvl::Data::LineOffsetResult result;
    bar.setLineOffsetResult(result);
    EXPECT_FALSE(bar.lineOffsetLabel()->isHidden());
    EXPECT_EQ(bar.lineOffsetLabel()->text(), QStringLiteral("<No Line>"));

    result.lineId = 3;
    result.lineName = QStringLiteral("L12");
    result.lineReversed = 1;
    result.distanceAcrossLine = -12.345;
    result.offsetMp = 1234.56;
    bar.setLineOffsetResult(result);
    const QString expected = QStringLiteral("Line: L12[REV], ") + QChar(0x0394)
        + QStringLiteral("X:  -12.3, MP: 1234.6");
    EXPECT_EQ(bar.lineOffsetLabel()->text(), expected);
    EXPECT_EQ(bar.lineOffsetLabel()->toolTip(), expected);
}

TEST_F(StatusBarTest, AlertField)
{
    const QColor normalBackground = bar.palette().color(QPalette::Window);
    Tvl::OrvixShared::AlertStatus status;
    bar.setAlertStatus(status);
    EXPECT_EQ(bar.alertLabel()->text(), QStringLiteral("No Alerts"));
    EXPECT_EQ(background(bar.alertLabel()), normalBackground);

    AlertStatusEntry quiet;
    quiet.type = 1;
    quiet.state = AlertStatusEntry::StateQuiet;
    quiet.name = QStringLiteral("Gyro");
    status.entries = { quiet };
    bar.setAlertStatus(status);
    EXPECT_EQ(bar.alertLabel()->text(), QStringLiteral("Alerts OK"));
    EXPECT_EQ(background(bar.alertLabel()), QColor(Qt::green));

    AlertStatusEntry active;
    active.type = 2;
    active.state = 1;
    active.name = QStringLiteral("GPS");
    active.valueText = QStringLiteral("Float");
    status.entries = { quiet, active };
    bar.setAlertStatus(status);
    EXPECT_EQ(bar.alertLabel()->text(), QStringLiteral("Pos Sol.:GPS Float"));
    EXPECT_EQ(bar.alertLabel()->toolTip(), QStringLiteral("Pos Sol.:GPS Float"));
    EXPECT_EQ(background(bar.alertLabel()), red);
    EXPECT_EQ(foreground(bar.alertLabel()), QColor(Qt::white));

    status.markAllNoData();
    bar.setAlertStatus(status);
    EXPECT_EQ(bar.alertLabel()->text(), QStringLiteral("No Data"));
    EXPECT_EQ(background(bar.alertLabel()), red);
}

TEST_F(StatusBarTest, ClockFieldShowsTimeAndSynchronisation)
{
    // 1600000000 s is 2020-09-13 12:26:40 UTC.
    bar.setClock([] { return 1600000000.25; });
    const QColor normalBackground = bar.palette().color(QPalette::Window);
    struct Case
    {
        qint32 mode;
        quint64 adjustments;
        double accuracy;
        double lastCorrection;
        const char *text;
        QColor background;
    };
    const Case cases[] = {
        { 0, 5, 0.5, 0.5, "12:26:40.250 [Win]", normalBackground },
        { 1, 0, 0.5, 0.5, "12:26:40.250 [Sync]", normalBackground },
        { 1, 3, 0.04, 0.01, "12:26:40.250 [Sync]", red }, // correction above 0.005 s
        { 1, 3, 0.04, -0.01, "12:26:40.250 [Sync]", red },
        { 1, 3, 0.06, 0.0, "12:26:40.250 [Sync]", red }, // accuracy above 0.05 s
        { 1, 3, 0.04, 0.004, "12:26:40.250 [Sync]", QColor(Qt::green) },
    };
    for (const Case &c : cases) {
        Tvl::OrvixShared::RawDataStatus status;
        status.clockStatus.mode = c.mode;
        status.clockStatus.adjustmentCount = c.adjustments;
        status.clockStatus.accuracy = c.accuracy;
        status.clockStatus.lastCorrection = c.lastCorrection;
        bar.setRawDataStatus(status);
        EXPECT_FALSE(bar.clockLabel()->isHidden());
        EXPECT_EQ(bar.clockLabel()->text(), QString::fromLatin1(c.text));
        EXPECT_EQ(bar.clockLabel()->toolTip(), QString::fromLatin1(c.text));
        EXPECT_EQ(background(bar.clockLabel()), c.background)
            << c.accuracy << " " << c.lastCorrection;
    }
}

TEST_F(StatusBarTest, DoubleClicksAreReported)
{
    int alerts = 0;
    int lines = 0;
    int clocks = 0;
    QObject::connect(&bar, &StatusBar::onDoubleClickAlertLabel, [&] { ++alerts; });
    QObject::connect(&bar, &StatusBar::onDoubleClickLineOffsetLabel, [&] { ++lines; });
    QObject::connect(&bar, &StatusBar::onDoubleClickClockLabel, [&] { ++clocks; });
    auto doubleClick = [](QWidget *widget) {
        QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(2, 2), Qt::LeftButton,
            Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    };
    doubleClick(bar.alertLabel());
    doubleClick(bar.clockLabel());
    doubleClick(bar.clockLabel());
    doubleClick(bar.onlineLabel());
    EXPECT_EQ(alerts, 1);
    EXPECT_EQ(lines, 0);
    EXPECT_EQ(clocks, 2);
    doubleClick(bar.lineOffsetLabel());
    EXPECT_EQ(lines, 1);
}

// A recording whose sync failed: red RECORDING LOST with the reason as tip, told once, kept
// through its statuses and its stop, and ended by the next recording, also into the same path
// (the lost file moved aside) and after the clock was stepped back; that recording's own loss
// is told again.
TEST_F(StatusBarTest, ALossIsToldOncePerRecordingAndEndsWithTheNextWhateverItsNameAndTheClock)
{
    const QString reason = QStringLiteral(
        "The recording into /data/Survey_001.tvlraw did not reach its disk.\nThe disk did not "
        "take \"/data/Survey_001.tvlraw\": Input/output error.");
    bar.setLoggerStatus(loggerStatus(1, 10.0, 1536, 2048));
    EXPECT_TRUE(bar.setRecordingWriteFailure(1, reason));
    EXPECT_EQ(bar.loggerLabel()->text(),
        QStringLiteral("Survey_001 Raw:1.50 KB Res:2.00 KB RECORDING LOST"));
    EXPECT_TRUE(bar.loggerLabel()->toolTip().endsWith(QLatin1Char('\n') + reason));
    EXPECT_EQ(bar.loggerLabel()->styleSheet(), QStringLiteral("color: red;"));
    EXPECT_FALSE(bar.setRecordingWriteFailure(1, reason)) << "told once per recording";

    // Statuses of the same recording keep it, and so does the stop.
    bar.setLoggerStatus(loggerStatus(1, 11.0, 1536, 2048));
    EXPECT_TRUE(bar.loggerLabel()->text().endsWith(QStringLiteral(" RECORDING LOST")));
    LoggerStatus stopped = loggerStatus(0, 12.0, 0, 0);
    bar.setLoggerStatus(stopped);
    EXPECT_EQ(bar.loggerLabel()->text(), QStringLiteral("RECORDING LOST"));
    EXPECT_EQ(bar.loggerLabel()->toolTip(), reason);

    // The next recording, into the same path, with the clock stepped back an hour.
    LoggerStatus next = loggerStatus(1, 12.0 - 3600.0, 1536, 2048);
    next.recordingNumber = 2;
    bar.setLoggerStatus(next);
    EXPECT_EQ(bar.loggerLabel()->text(), QStringLiteral("Survey_001 Raw:1.50 KB Res:2.00 KB"));
    EXPECT_TRUE(bar.loggerLabel()->styleSheet().isEmpty());

    // Its own loss is its own box.
    EXPECT_TRUE(bar.setRecordingWriteFailure(2, reason));
    EXPECT_TRUE(bar.loggerLabel()->text().endsWith(QStringLiteral(" RECORDING LOST")));
}

// A disk lost just after a split: the file being recorded and the one before it are told in
// either order, a status sent before the failure may still name the file before, and the loss
// stays shown, told in one box, until the next recording runs; a loss of the recording before,
// told late, leaves the next one's state as it is.
TEST_F(StatusBarTest, ALossJustAfterASplitStaysShownInEveryOrderAndIsOneBox)
{
    const QString before = QStringLiteral("/data/Survey_001.tvlraw");
    const QString after = QStringLiteral("/data/Survey_002.tvlraw");
    quint64 recording = 0;
    const auto status = [&](const QString &path, double time) {
        LoggerStatus result = loggerStatus(1, time, 1536, 2048);
        result.firstFilePath = path;
        result.recordingNumber = recording;
        return result;
    };
    for (const bool currentFirst : { true, false }) {
        ++recording;
        bar.setLoggerStatus(status(before, 10.0));
        bar.setLoggerStatus(status(after, 11.0));
        const QString first = currentFirst ? after : before;
        const QString second = currentFirst ? before : after;
        EXPECT_TRUE(bar.setRecordingWriteFailure(recording, QStringLiteral("lost ") + first));
        // Sent before the split's file was told, it names the file before.
        bar.setLoggerStatus(status(before, 11.5));
        EXPECT_FALSE(bar.setRecordingWriteFailure(recording, QStringLiteral("lost ") + second));
        bar.setLoggerStatus(status(after, 13.0));
        EXPECT_TRUE(bar.loggerLabel()->text().endsWith(QStringLiteral(" RECORDING LOST")))
            << currentFirst << ' ' << bar.loggerLabel()->text().toStdString();
        ++recording;
        bar.setLoggerStatus(status(QStringLiteral("/data/Survey_003.tvlraw"), 20.0));
        EXPECT_EQ(bar.loggerLabel()->text(), QStringLiteral("Survey_003 Raw:1.50 KB Res:2.00 KB"));
        EXPECT_FALSE(bar.setRecordingWriteFailure(recording - 1, QStringLiteral("late")));
        EXPECT_EQ(bar.loggerLabel()->text(), QStringLiteral("Survey_003 Raw:1.50 KB Res:2.00 KB"));
    }
}
