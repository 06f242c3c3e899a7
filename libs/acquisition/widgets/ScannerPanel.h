#pragma once

#include "acquisition/widgets/OnlineWidget.h"

#include <memory>

class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QVBoxLayout;

namespace Tvl::Util {
class CategoryLog;
class ScopedLogSink;
} // namespace Tvl::Util

namespace Tvl::OrvixShared {

// The frame of a laser scanner's operator panel: start and stop at the top, the panel's own
// sections below them in a scroll area, an events pane with the driver's log lines, and the
// connected and scanning states that the buttons follow.
class ScannerPanel : public OnlineWidget
{
    Q_OBJECT

public:
    ~ScannerPanel() override;

    QPushButton *startButton() const { return m_start; }
    QPushButton *stopButton() const { return m_stop; }
    QPlainTextEdit *logWindow() const { return m_log; }

protected:
    // The horizontal and vertical presets with their from and to angles.
    struct ScanArea
    {
        QGroupBox *group = nullptr;
        QComboBox *horizontal = nullptr;
        QComboBox *vertical = nullptr;
        QSpinBox *hFrom = nullptr;
        QSpinBox *hTo = nullptr;
        QSpinBox *vFrom = nullptr;
        QSpinBox *vTo = nullptr;
    };

    explicit ScannerPanel(QWidget *parent = nullptr);

    // The parent of the sections; the top row holds start and stop.
    QWidget *content() const { return m_content; }
    QHBoxLayout *topRow() const { return m_top; }
    void addSection(QWidget *section, int stretch = 0);
    // The events pane, at the place of the call, showing the log's lines.
    void addEventsPane(Util::CategoryLog &log);
    // A scan area section, at the place of the call; vertical angles in the given range.
    ScanArea addScanArea(int verticalMinimum, int verticalMaximum);
    // A read-only state field showing "--" until the scanner tells.
    static QLineEdit *stateField(QWidget *parent, const char *name);

    bool isConnected() const { return m_connected; }
    bool isScanning() const { return m_scanning; }
    void setConnected(bool connected);
    void setScanning(bool scanning);

    // Start and stop, enabled as the states and readyToScan() allow; the scan area's angles as
    // its presets allow (userDefined is the presets' value of free angles).
    void updateButtons();
    void updateScanArea(const ScanArea &area, int userDefined) const;

    // Whether the panel's choices let a scan start.
    virtual bool readyToScan() const { return true; }
    // Called on a click of start while connected and ready, of stop while connected.
    virtual void startScan() = 0;
    virtual void stopScan() = 0;

private:
    bool m_connected = false;
    bool m_scanning = false;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_column = nullptr;
    QHBoxLayout *m_top = nullptr;
    QPushButton *m_start = nullptr;
    QPushButton *m_stop = nullptr;
    QPlainTextEdit *m_log = nullptr;
    std::unique_ptr<Util::ScopedLogSink> m_logSink;
};

} // namespace Tvl::OrvixShared
