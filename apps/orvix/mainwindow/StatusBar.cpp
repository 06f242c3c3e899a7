#include "mainwindow/StatusBar.h"

#include "acquisition/items/AlertStatus.h"
#include "acquisition/items/RawDataStatus.h"
#include "acquisition/timing/ClockAccess.h"
#include "data/results/LineOffsetResult.h"
#include "util/NumberText.h"
#include "util/TimeConversion.h"
#include "widgets/QClickableLabel.h"

#include <QFileInfo>
#include <QSplitter>

#include <cmath>

using Tvl::Widgets::QClickableLabel;

namespace {

constexpr int cursorStretch = 2;
constexpr int fieldStretch = 1;
constexpr qint32 stateRecording = 1;
constexpr qint32 statePaused = 2;
constexpr qint32 statePausedToo = 5;
constexpr double clockAccuracyLimit = 0.05;
constexpr double clockCorrectionLimit = 0.005;

const QColor recordingBackground(212, 37, 37);

// Short names of the alert types.
QString alertTypeShortName(qint32 type)
{
    switch (type) {
    case 1:
        return QStringLiteral("I/O");
    case 2:
        return QStringLiteral("Pos Sol.");
    case 3:
        return QStringLiteral("Svp");
    default:
        return QString::number(type);
    }
}

void setColours(QLabel *label, const QColor &background, const QColor &text)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, text);
    label->setPalette(palette);
    label->setAutoFillBackground(true);
}

void setNormalColours(QLabel *label)
{
    // An empty palette inherits the status bar's own colours again.
    label->setPalette(QPalette());
    label->setAutoFillBackground(true);
}

void showText(QLabel *label, const QString &text)
{
    label->setText(text);
    label->setToolTip(text);
    label->setVisible(true);
}

} // namespace

StatusBar::StatusBar(QWidget *parent)
    : QSplitStatusBar(parent)
    , m_clock(&Tvl::OrvixShared::currentClockTime)
{
    setAccessibleDescription(tr("Status Bar"));

    m_cursorLabel = new QClickableLabel(tr(" "), this);
    addField(m_cursorLabel, cursorStretch);

    m_loggerLabel = addPermanentLabel(QString());
    m_lineOffsetLabel = addPermanentLabel(tr("<No Line>"));
    m_alertLabel = addPermanentLabel(tr("No Alerts"));
    m_onlineLabel = addPermanentLabel(tr("ONLINE"));
    m_cpuLabel = addPermanentLabel(tr("CPU"));
    m_clockLabel = addPermanentLabel(tr("CLOCK"));

    connect(m_lineOffsetLabel, &QClickableLabel::double_clicked, this,
        &StatusBar::onDoubleClickLineOffsetLabel);
    connect(
        m_alertLabel, &QClickableLabel::double_clicked, this, &StatusBar::onDoubleClickAlertLabel);
    connect(
        m_clockLabel, &QClickableLabel::double_clicked, this, &StatusBar::onDoubleClickClockLabel);
}

StatusBar::~StatusBar() = default;

void StatusBar::setClock(std::function<double()> clock)
{
    m_clock = std::move(clock);
}

QClickableLabel *StatusBar::addPermanentLabel(const QString &text)
{
    // Every field sits in the splitter, so the operator can size it; each stays hidden until
    // its first value arrives.
    auto *label = new QClickableLabel(text, this);
    addField(label, fieldStretch);
    label->setVisible(false);
    return label;
}

void StatusBar::setDisplayCursorMessage(const QString &sMessage)
{
    m_cursorLabel->setText(sMessage);
    m_cursorLabel->setToolTip(sMessage);
}

bool StatusBar::setLoggerStatus(const Tvl::Data::LoggerStatus &logStatus)
{
    m_previousLogger = m_currentLogger;
    m_currentLogger = logStatus;
    updateLoggerLabel();
    updateOnlineLabels();
    return (m_previousLogger.state == stateRecording) != (m_currentLogger.state == stateRecording);
}

QString StatusBar::rateText(qint64 size, qint64 previousSize) const
{
    const double previousTime = m_previousLogger.time;
    const double time = m_currentLogger.time;
    if (previousTime == 0.0 || time == 0.0)
        return QString();
    // Same time or a file that was started anew: no rate to show.
    const double seconds = time - previousTime;
    if (seconds <= 0.0 || size < previousSize)
        return QString();
    const auto rate = static_cast<qint64>(double(size - previousSize) / seconds);
    return QStringLiteral(" @") + Tvl::Util::byteSizeText(rate) + QStringLiteral("/s");
}

void StatusBar::setAsciiLogFailure(const QString &text)
{
    if (text == m_asciiLogFailure)
        return;
    m_asciiLogFailure = text;
    updateLoggerLabel();
}

void StatusBar::setAnchorLogFailure(const QString &text)
{
    if (text == m_anchorLogFailure)
        return;
    m_anchorLogFailure = text;
    updateLoggerLabel();
}

bool StatusBar::setRecordingWriteFailure(quint64 recordingNumber, const QString &text)
{
    if (text.isEmpty()) {
        m_recordingWriteFailure.clear();
        updateLoggerLabel();
        return false;
    }
    const bool fresh = !m_toldLostRecordings.contains(recordingNumber);
    m_toldLostRecordings.insert(recordingNumber);
    // The file before a split may be told after the one being recorded, and a recording's last
    // file after the next recording started: a recording that the status showed after the lost
    // one keeps its own state.
    if (recordingNumber >= m_lostRecording && recordingNumber >= m_currentLogger.recordingNumber) {
        m_lostRecording = recordingNumber;
        m_recordingWriteFailure = text;
    }
    updateLoggerLabel();
    return fresh;
}

bool StatusBar::setRecordingFailure(const QString &text, double time, quint64 afterStatus)
{
    const bool fresh = m_recordingFailure.isEmpty() && !text.isEmpty();
    m_recordingFailure = text;
    m_recordingFailureTime = time;
    m_recordingFailureStatus = afterStatus;
    updateLoggerLabel();
    return fresh;
}

void StatusBar::updateLoggerLabel()
{
    const Tvl::Data::LoggerStatus &status = m_currentLogger;
    // A status sent before the refused attempt may still arrive after it; the logger's own are
    // told apart by their number, since the clock may have been stepped back since.
    const bool sentAfterRefusal = status.statusNumber != 0
        ? status.statusNumber > m_recordingFailureStatus
        : status.time > m_recordingFailureTime;
    if (status.isRecordingOrPaused() && sentAfterRefusal)
        m_recordingFailure.clear();
    // A loss stays with its recording, its splits and statuses sent before it was told.
    if (status.isRecordingOrPaused() && status.recordingNumber > m_lostRecording)
        m_recordingWriteFailure.clear();
    const bool closing = status.flagC;
    const bool asciiFailed = !m_asciiLogFailure.isEmpty();
    const bool anchorFailed = !m_anchorLogFailure.isEmpty();
    const bool refused = !m_recordingFailure.isEmpty();
    const bool lost = !m_recordingWriteFailure.isEmpty();
    m_loggerLabel->setVisible(status.isRecordingOrPaused() || closing || asciiFailed
        || anchorFailed || refused || lost);
    // Red while a log loses its lines or nothing is recorded, so that the operator sees it at a
    // glance.
    m_loggerLabel->setStyleSheet(
        asciiFailed || anchorFailed || refused || lost ? QStringLiteral("color: red;") : QString());
    const QString failedText = (refused ? tr(" NOT RECORDING") : QString())
        + (lost ? tr(" RECORDING LOST") : QString())
        + (asciiFailed ? tr(" ASCII LOG FAILED") : QString())
        + (anchorFailed ? tr(" ANCHOR LOG FAILED") : QString());
    const QString failedTip = (refused ? QLatin1Char('\n') + m_recordingFailure : QString())
        + (lost ? QLatin1Char('\n') + m_recordingWriteFailure : QString())
        + (asciiFailed ? QLatin1Char('\n') + m_asciiLogFailure : QString())
        + (anchorFailed ? QLatin1Char('\n') + m_anchorLogFailure : QString());
    if (!status.isRecordingOrPaused()) {
        const QString text = closing ? tr("Closing Log Files...") : QString();
        m_loggerLabel->setText((text + failedText).trimmed());
        m_loggerLabel->setToolTip((text + failedTip).trimmed());
        return;
    }
    const QString base = QFileInfo(status.firstFilePath).completeBaseName();
    const QString raw = Tvl::Util::byteSizeText(status.firstFileSize);
    const QString result = Tvl::Util::byteSizeText(status.secondFileSize);
    m_loggerLabel->setText(base + tr(" Raw:") + raw + tr(" Res:") + result + failedText);
    m_loggerLabel->setToolTip(tr(" Raw:") + status.firstFilePath + QLatin1Char(' ') + raw
        + rateText(status.firstFileSize, m_previousLogger.firstFileSize) + QLatin1Char('\n')
        + tr(" Res:") + status.secondFilePath + QLatin1Char(' ') + result
        + rateText(status.secondFileSize, m_previousLogger.secondFileSize) + failedTip);
}

void StatusBar::setOnline(bool bOnLine)
{
    m_online = bOnLine;
    updateOnlineLabels();
}

void StatusBar::setPortState(const PortOpenState &state)
{
    m_portState = state;
    updateOnlineLabels();
}

void StatusBar::updateOnlineLabels()
{
    const qint32 state = m_currentLogger.state;
    QString text;
    if (state == stateRecording) {
        text = tr("REC");
        switch (m_currentLogger.stateValue) {
        case 0:
            break;
        case 1:
            text += QStringLiteral("(R)");
            break;
        case 2:
            text += QStringLiteral("(L)");
            break;
        case 3:
            text += QStringLiteral("(A)");
            break;
        default:
            text += QStringLiteral("(?)");
            break;
        }
        setColours(m_onlineLabel, recordingBackground, Qt::white);
    } else if (state == statePaused || state == statePausedToo) {
        text = tr("PAUSED");
        setColours(m_onlineLabel, Qt::yellow, Qt::black);
    } else {
        text = m_online ? m_portState.onlineText() : tr("OFFLINE");
        if (m_online && m_portState.failedCount() > 0)
            setColours(m_onlineLabel, recordingBackground, Qt::white);
        else
            setNormalColours(m_onlineLabel);
    }
    // Input that could not be kept up with is never lost silently.
    if (m_droppedPackets > 0)
        text += tr(" [%1 dropped]").arg(m_droppedPackets);
    showText(m_onlineLabel, text);

    const Tvl::Util::LoadSample load = m_load.sample();
    showText(m_cpuLabel,
        QString::asprintf(
            qPrintable(tr("Cpu:%2.0f%%,%4.0f MB")), load.processCpuPercent, load.privateMegabytes));
}

void StatusBar::setLineOffsetResult(const Tvl::Data::LineOffsetResult &result)
{
    QString text;
    if (result.lineId > 0) {
        text = tr("Line: ") + result.lineName;
        if (result.lineReversed & 1)
            text += tr("[REV]");
        text += QStringLiteral(", ") + QChar(0x0394)
            + QString::asprintf("X:%7.1f, MP:%7.1f", result.distanceAcrossLine, result.offsetMp);
    } else {
        text = tr("<No Line>");
    }
    showText(m_lineOffsetLabel, text);
}

void StatusBar::setAlertStatus(const Tvl::OrvixShared::AlertStatus &alertStatus)
{
    using Tvl::OrvixShared::AlertStatusEntry;
    QString text;
    if (alertStatus.entries.isEmpty()) {
        text = tr("No Alerts");
        setNormalColours(m_alertLabel);
    } else {
        const AlertStatusEntry *active = alertStatus.firstActive();
        if (active && active->state == AlertStatusEntry::StateNoData) {
            text = tr("No Data");
            setColours(m_alertLabel, recordingBackground, Qt::white);
        } else if (active && !active->valueText.isEmpty()) {
            text = alertTypeShortName(active->type) + QLatin1Char(':') + active->name
                + QLatin1Char(' ') + active->valueText;
            setColours(m_alertLabel, recordingBackground, Qt::white);
        } else {
            text = tr("Alerts OK");
            setColours(m_alertLabel, Qt::green, Qt::black);
        }
    }
    showText(m_alertLabel, text);
}

void StatusBar::setRawDataStatus(const Tvl::OrvixShared::RawDataStatus &status)
{
    if (status.droppedPackets != m_droppedPackets) {
        m_droppedPackets = status.droppedPackets;
        updateOnlineLabels();
    }
    const Tvl::OrvixShared::ClockSyncStatus &clock = status.clockStatus;
    const bool synchronised = clock.mode != 0;
    const QString text = Tvl::Util::qDateTimeFromSeconds(m_clock()).toUTC().toString(
                             QStringLiteral("hh:mm:ss.zzz"))
        + QLatin1Char(' ') + (synchronised ? tr("[Sync]") : tr("[Win]"));
    if (synchronised && clock.adjustmentCount > 0) {
        const bool poor = clock.accuracy > clockAccuracyLimit
            || std::fabs(clock.lastCorrection) > clockCorrectionLimit;
        if (poor)
            setColours(m_clockLabel, recordingBackground, Qt::white);
        else
            setColours(m_clockLabel, Qt::green, Qt::black);
    } else {
        setNormalColours(m_clockLabel);
    }
    showText(m_clockLabel, text);
}
