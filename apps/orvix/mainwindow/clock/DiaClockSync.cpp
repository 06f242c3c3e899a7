#include "mainwindow/clock/DiaClockSync.h"

#include "acquisition/timing/ClockAccess.h"
#include "mainwindow/clock/ClockSyncTexts.h"
#include "modules/clock/WindowsClock.h"
#include "planning/widgets/DialogGeometry.h"
#include "platform/systemclock/PerformanceCounter.h"
#include "util/TimeConversion.h"
#include "util/UserAndMachine.h"
#include "util/widgets/IUserPrompt.h"
#include "view/TvlProfilePlot.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

const QString settingsGroup = QStringLiteral("DiaClockSync");
const QString boxTitle = QStringLiteral("Windows Clock Synchronization");
const QString notUsedText = QStringLiteral("<Clock Synchronization is not used>");
constexpr double plotSeconds = 180.0;

DiaClockSync::Environment defaultEnvironment()
{
    DiaClockSync::Environment environment;
    environment.processTime = &Tvl::OrvixShared::currentClockTime;
    environment.secondsSinceStartup
        = [] { return Tvl::OrvixShared::currentClockTimeAndSecondsSinceStartup().second; };
    environment.systemTime = &Tvl::Util::currentTimeSeconds;
    environment.isAdmin = &Tvl::Util::isUserAdmin;
    return environment;
}

qint64 roundedMs(double seconds)
{
    return static_cast<qint64>(std::trunc(seconds * 1000.0 + 0.5));
}

} // namespace

DiaClockSync::DiaClockSync(Tvl::Platform::ISystemClock &systemClock,
    std::shared_ptr<Tvl::Util::IUserPrompt> prompt, QWidget *parent)
    : DiaClockSync(systemClock, std::move(prompt), defaultEnvironment(), parent)
{ }

DiaClockSync::DiaClockSync(Tvl::Platform::ISystemClock &systemClock,
    std::shared_ptr<Tvl::Util::IUserPrompt> prompt, Environment environment, QWidget *parent)
    : QDialog(parent)
    , m_systemClock(systemClock)
    , m_prompt(std::move(prompt))
    , m_environment(std::move(environment))
{
    m_isAdmin = m_environment.isAdmin();
    buildForm();
    preparePlot();
    Tvl::Planning::restoreDialogGeometry(this, settingsGroup, QStringLiteral("geometry"));
    QSettings settings;
    settings.beginGroup(settingsGroup);
    m_tabs->setCurrentIndex(settings.value(QStringLiteral("LastPage"), 0).toInt());
}

DiaClockSync::~DiaClockSync() = default;

void DiaClockSync::buildForm()
{
    setWindowTitle(QStringLiteral("Clock Synchronization"));
    setWindowIcon(QIcon(QStringLiteral(":/Orvix/Resources/Clock.png")));
    resize(606, 673);
    auto *layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabWidget"));
    layout->addWidget(m_tabs);

    auto *statusTab = new QWidget(m_tabs);
    statusTab->setObjectName(QStringLiteral("tabStatus"));
    auto *statusLayout = new QVBoxLayout(statusTab);
    m_syncButton = new QPushButton(QStringLiteral("Synchronize Windows Time"), statusTab);
    m_syncButton->setObjectName(QStringLiteral("btnSyncWindowsClock"));
    statusLayout->addWidget(m_syncButton);
    auto *group = new QGroupBox(QStringLiteral("Clock Status"), statusTab);
    auto *form = new QFormLayout(group);
    auto valueLabel = [group, form](const QString &caption, const char *name) {
        auto *label = new QLabel(QStringLiteral("<not set>"), group);
        label->setObjectName(QLatin1String(name));
        form->addRow(caption, label);
        return label;
    };
    m_status = valueLabel(QStringLiteral("Status:"), "lbStatus");
    m_utcTime = valueLabel(QStringLiteral("Orvix UTC Time:"), "lbUTCTime");
    m_windowsTime = valueLabel(QStringLiteral("Windows UTC Time:"), "lbWindowsTime");
    m_clockDiff = valueLabel(QStringLiteral("Windows Clock is:"), "lbClockDiff");
    m_winClockSync = valueLabel(QStringLiteral("Windows Clock Sync:"), "lbWinClockSync");
    m_jitter = valueLabel(QStringLiteral("Clock Precision:"), "lbJitter");
    m_lastCorrection = valueLabel(QStringLiteral("Last Correction:"), "lbLastCorrection");
    m_age = valueLabel(QStringLiteral("Last Correction Age:"), "lbAge");
    statusLayout->addWidget(group);
    for (const char *name : { "lbSync1", "lbSync2" }) {
        auto *label = new QLabel(statusTab);
        label->setObjectName(QLatin1String(name));
        statusLayout->addWidget(label);
    }
    statusLayout->addStretch();
    m_tabs->addTab(statusTab, QStringLiteral("Status"));

    auto *historyTab = new QWidget(m_tabs);
    historyTab->setObjectName(QStringLiteral("tabSyncHistory"));
    auto *historyLayout = new QVBoxLayout(historyTab);
    m_plot = new Tvl::View::TvlProfilePlot(historyTab);
    m_plot->setObjectName(QStringLiteral("plotGraph"));
    m_plotUnused = new QLabel(notUsedText, historyTab);
    m_plotUnused->setAlignment(Qt::AlignCenter);
    historyLayout->addWidget(m_plot);
    historyLayout->addWidget(m_plotUnused);
    m_tabs->addTab(historyTab, QStringLiteral("Sync History"));

    auto *logTab = new QWidget(m_tabs);
    logTab->setObjectName(QStringLiteral("tab"));
    auto *logLayout = new QVBoxLayout(logTab);
    m_log = new QPlainTextEdit(logTab);
    m_log->setObjectName(QStringLiteral("teData"));
    m_log->setReadOnly(true);
    m_logUnused = new QLabel(notUsedText, logTab);
    m_logUnused->setAlignment(Qt::AlignCenter);
    logLayout->addWidget(m_log);
    logLayout->addWidget(m_logUnused);
    m_tabs->addTab(logTab, QStringLiteral("Time Updates"));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_syncButton, &QPushButton::clicked, this, &DiaClockSync::onSyncWindowsClock);
}

void DiaClockSync::preparePlot()
{
    m_plot->setInteractionMode(0);
    m_plot->legend->setVisible(true);
    auto ticker = QSharedPointer<QCPAxisTickerDateTime>::create();
    ticker->setDateTimeFormat(QStringLiteral("hh:mm:ss"));
    ticker->setDateTimeSpec(Qt::UTC);
    m_plot->xAxis->setTicker(ticker);
    m_plot->yAxis->setRange(-50.0, 50.0);
    m_curve = m_plot->addGraph();
    m_curve->setName(QStringLiteral("Clock Adjust [msec]"));
    QPen pen(Qt::blue, 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    m_curve->setPen(pen);
    m_curve->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCircle, 4));
    m_curve->setSelectable(QCP::stNone);
}

void DiaClockSync::updateStatus(const Tvl::OrvixShared::RawDataStatus &status)
{
    const Tvl::OrvixShared::ClockSyncStatus &clock = status.clockStatus;
    const double now = m_environment.processTime();
    const ClockSyncTexts texts = ClockSyncTexts::of(
        clock, now, m_environment.systemTime(), m_environment.secondsSinceStartup(), m_isAdmin);
    m_utcTime->setText(texts.orvixTime);
    m_windowsTime->setText(texts.windowsTime);
    m_clockDiff->setText(texts.clockDifference);
    m_winClockSync->setText(texts.windowsSync);
    m_status->setText(texts.status);
    m_jitter->setText(texts.precision);
    m_lastCorrection->setText(texts.lastCorrection);
    m_age->setText(texts.age);

    m_plotUnused->setVisible(!texts.synchronising);
    m_logUnused->setVisible(!texts.synchronising);
    m_plot->setVisible(texts.synchronising);
    m_log->setVisible(texts.synchronising);
    if (texts.synchronising) {
        if (clock.adjustmentCount != m_last.clockStatus.adjustmentCount)
            addPlotPoint(now, clock.lastCorrection * 1000.0);
        appendLog(status);
    }
    m_syncButton->setEnabled(texts.canSetWindowsClock);
    m_last = status;
}

void DiaClockSync::addPlotPoint(double now, double correctionMs)
{
    m_curve->addData(now, correctionMs);
    m_curve->data()->removeBefore(now - plotSeconds);
    m_plot->xAxis->setRange(now - plotSeconds, now);
    m_plot->replot();
}

int DiaClockSync::plotPointCount() const
{
    return m_curve->dataCount();
}

void DiaClockSync::appendLog(const Tvl::OrvixShared::RawDataStatus &status)
{
    const Tvl::OrvixShared::ClockSyncStatus &clock = status.clockStatus;
    const QString time = QDateTime::fromMSecsSinceEpoch(
        static_cast<qint64>(std::floor(status.time * 1000.0)), Qt::UTC)
                             .toString(QStringLiteral("hh:mm:ss.zzz"));
    QStringList lines;
    if (clock.sampleCount != m_last.clockStatus.sampleCount)
        lines << time + QStringLiteral(" [Time]  ") + QStringLiteral(" UTC:")
                + ClockSyncTexts::dateTime(clock.lastReferenceTime) + QStringLiteral(" Offset: ")
                + QString::number(roundedMs(clock.lastOffset)) + QStringLiteral(" msec");
    if (clock.adjustmentCount != m_last.clockStatus.adjustmentCount)
        lines << time + QStringLiteral(" [SYNC]  ") + QStringLiteral(" CORRECTION:")
                + QString::number(roundedMs(clock.lastCorrection)) + QStringLiteral(" MSEC")
                + QStringLiteral(" PRECISION: ") + QString::number(roundedMs(clock.accuracy))
                + QStringLiteral(" MSEC");
    if (lines.isEmpty())
        return;
    m_log->appendPlainText(lines.join(QLatin1Char('\n')));
    m_log->moveCursor(QTextCursor::End);
    m_log->ensureCursorVisible();
}

void DiaClockSync::onSyncWindowsClock()
{
    if (m_last.clockStatus.adjustmentCount == 0) {
        m_prompt->inform(QMessageBox::Critical, boxTitle,
            QStringLiteral("The clock has not been synchronized yet. please wait until it is "
                           "synchronized at least once."));
        return;
    }
    if (!m_environment.isAdmin()) {
        m_prompt->inform(QMessageBox::Critical, boxTitle,
            QStringLiteral("You have no Administrator Rights. This is required to change the "
                           "Windows Clock. Hint:you can restart as an administrator."));
        return;
    }
    qint64 ms = 0;
    const int result = ClockSync::setWindowsClock(
        m_systemClock, Tvl::Platform::performanceCounter(), m_environment.processTime(), 0.001, ms);
    switch (result) {
    case ClockSync::WindowsClockSet:
        m_prompt->inform(QMessageBox::Information, boxTitle,
            QStringLiteral("Synchronization OK, windows clock was adjusted with %1 milliseconds.")
                .arg(ms));
        break;
    case ClockSync::WindowsClockWithinTolerance:
        m_prompt->inform(QMessageBox::Information, boxTitle,
            QStringLiteral("Windows Clock within tolerance of 1 msec, no sync necessary."));
        break;
    case ClockSync::WindowsClockNoPrivilege:
        m_prompt->inform(QMessageBox::Critical, boxTitle,
            QStringLiteral("Synchronization failed, no administrator rights."));
        break;
    default:
        m_prompt->inform(QMessageBox::Critical, boxTitle,
            QStringLiteral("Synchronization failed, the reason is unknown."));
        break;
    }
}

void DiaClockSync::saveState()
{
    Tvl::Planning::saveDialogGeometry(this, settingsGroup, QStringLiteral("geometry"));
    QSettings settings;
    settings.beginGroup(settingsGroup);
    settings.setValue(QStringLiteral("LastPage"), m_tabs->currentIndex());
}

void DiaClockSync::closeEvent(QCloseEvent *event)
{
    saveState();
    QDialog::closeEvent(event);
}

void DiaClockSync::done(int result)
{
    // The Close button and Escape come here, not through closeEvent.
    saveState();
    QDialog::done(result);
}
