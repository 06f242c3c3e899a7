#pragma once

#include "data/results/LoggerStatus.h"
#include "modules/datahandling/PortOpenState.h"
#include "util/ProcessLoadMonitor.h"
#include "widgets/QSplitStatusBar.h"

#include <QSet>
#include <QStringList>

#include <functional>

namespace Tvl::Data {
class LineOffsetResult;
}
namespace Tvl::OrvixShared {
class AlertStatus;
class RawDataStatus;
} // namespace Tvl::OrvixShared
namespace Tvl::Widgets {
class QClickableLabel;
}

// The main window's status bar: display cursor text, recording state with
// file names and sizes, line offset, alerts, online state, CPU and memory
// use, and the process clock with its synchronisation.
class StatusBar : public Tvl::Widgets::QSplitStatusBar
{
    Q_OBJECT

public:
    explicit StatusBar(QWidget *parent = nullptr);
    ~StatusBar() override;

    // The process clock by default; tests give their own.
    void setClock(std::function<double()> clock);

    Tvl::Widgets::QClickableLabel *cursorLabel() const { return m_cursorLabel; }
    Tvl::Widgets::QClickableLabel *loggerLabel() const { return m_loggerLabel; }
    Tvl::Widgets::QClickableLabel *lineOffsetLabel() const { return m_lineOffsetLabel; }
    Tvl::Widgets::QClickableLabel *alertLabel() const { return m_alertLabel; }
    Tvl::Widgets::QClickableLabel *onlineLabel() const { return m_onlineLabel; }
    Tvl::Widgets::QClickableLabel *cpuLabel() const { return m_cpuLabel; }
    Tvl::Widgets::QClickableLabel *clockLabel() const { return m_clockLabel; }

signals:
    void onDoubleClickAlertLabel();
    void onDoubleClickLineOffsetLabel();
    void onDoubleClickClockLabel();

public slots:
    void setDisplayCursorMessage(const QString &sMessage);
    // True when recording started or ended with this status.
    bool setLoggerStatus(const Tvl::Data::LoggerStatus &logStatus);
    void setLineOffsetResult(const Tvl::Data::LineOffsetResult &result);
    void setAlertStatus(const Tvl::OrvixShared::AlertStatus &alertStatus);
    void setRawDataStatus(const Tvl::OrvixShared::RawDataStatus &status);
    void setOnline(bool bOnLine);
    // What "online" means: ONLINE only when every device's port is open.
    void setPortState(const PortOpenState &state);
    // The ASCII log's open or write failure, shown beside the recording until it is empty again.
    void setAsciiLogFailure(const QString &text);
    // The same for the anchor log.
    void setAnchorLogFailure(const QString &text);
    // Why a recording made no file, with the clock time of the attempt and the number of the
    // logger's last status before it: "NOT RECORDING" in red until a recording's status sent
    // after it (by its number, or by its time for a peer's status, which carries none) or an
    // empty text. True when none was shown before.
    bool setRecordingFailure(const QString &text, double time, quint64 afterStatus = 0);
    // Why a sync of the recording of that number (as its statuses carry it) failed: "RECORDING
    // LOST" in red until the status of a later recording, whatever its files' names and the
    // clock, or an empty text. True when that recording's loss was not told before.
    bool setRecordingWriteFailure(quint64 recordingNumber, const QString &text);

private:
    Tvl::Widgets::QClickableLabel *addPermanentLabel(const QString &text);
    void updateLoggerLabel();
    void updateOnlineLabels();
    QString rateText(qint64 size, qint64 previousSize) const;

    Tvl::Data::LoggerStatus m_previousLogger;
    Tvl::Data::LoggerStatus m_currentLogger;
    QString m_asciiLogFailure;
    QString m_anchorLogFailure;
    QString m_recordingFailure;
    QString m_recordingWriteFailure;
    // The recording whose loss is shown, and the recordings whose loss was told.
    quint64 m_lostRecording = 0;
    QSet<quint64> m_toldLostRecordings;
    double m_recordingFailureTime = 0.0;
    quint64 m_recordingFailureStatus = 0;
    bool m_online = false;
    PortOpenState m_portState;
    qint64 m_droppedPackets = 0;
    Tvl::Util::ProcessLoadMonitor m_load;
    std::function<double()> m_clock;

    Tvl::Widgets::QClickableLabel *m_cursorLabel = nullptr;
    Tvl::Widgets::QClickableLabel *m_loggerLabel = nullptr;
    Tvl::Widgets::QClickableLabel *m_lineOffsetLabel = nullptr;
    Tvl::Widgets::QClickableLabel *m_alertLabel = nullptr;
    Tvl::Widgets::QClickableLabel *m_onlineLabel = nullptr;
    Tvl::Widgets::QClickableLabel *m_cpuLabel = nullptr;
    Tvl::Widgets::QClickableLabel *m_clockLabel = nullptr;
};
