#pragma once

#include "tessik/readers/LogFileWrapper.h"
#include "tessik/readers/LogPacket.h"

#include <QMainWindow>

#include <QList>
#include <QMessageBox>

#include <functional>

class PortTab;
class QCheckBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QSettings;
class QTabWidget;

// Replays log files packet by packet to the port tabs, paced by a fixed delay or by the
// interval found from the files' time tags.
class Tessik : public QMainWindow
{
    Q_OBJECT

public:
    explicit Tessik(QWidget *parent = nullptr);
    ~Tessik() override;

    QList<PortTab *> portTabs() const;
    PortTab *findPortTab(qint32 portId) const;
    void applyRecordedPorts(const LogFileInfo &info);
    void setControlsEnabled(bool on);
    bool isTransmitting() const { return m_files.hasReader(); }

    // The message and question boxes; tests answer them without a window.
    struct Prompts
    {
        std::function<void(QMessageBox::Icon icon, const QString &title, const QString &text)> tell;
        std::function<bool(const QString &title, const QString &text)> ask;
    };
    void setPrompts(Prompts prompts) { m_prompts = std::move(prompts); }
    // Chooses the files as the browse dialog does.
    void chooseFiles(const QStringList &files);
    LogFileWrapper &fileList() { return m_files; }

    // Whole milliseconds of the single-shot timer for a delay of 2 ms or more; below that
    // the delay is waited out on a precise clock.
    static int timerIntervalMs(double delayMs);
    static constexpr double busyWaitBelowMs = 2.0;

    qint32 sentCount() const { return m_sent; }
    qint32 failedCount() const { return m_failed; }
    qint32 noPortCount() const { return m_noPort; }

public slots:
    void OnPortWritten(qint64 nBytesWritten);
    void onFileOpened(const QString &sfile, int index, int fileCount);
    void OnBrowse();
    void OnTransmit();
    void OnAutoDetectInterval();
    void SendNextPacket();
    PortTab *AddPortTab(int nPortID);
    void onTabClose(int nTabIndex);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildForm();
    void readSettings(QSettings &settings);
    void saveSettings(QSettings &settings) const;
    void stopTransmission();
    void showCounters();
    void scheduleNext(int ms);

    LogPacket m_packet;
    LogFileWrapper m_files;
    qint32 m_sent = 0;
    qint32 m_failed = 0;
    qint32 m_noPort = 0;
    double m_sendDelay = 10.0;
    Prompts m_prompts;

    QLineEdit *m_edtFileName = nullptr;
    QPushButton *m_butBrowse = nullptr;
    QCheckBox *m_cbRepeat = nullptr;
    QDoubleSpinBox *m_spDelay = nullptr;
    QPushButton *m_btnAutoDetect = nullptr;
    QTabWidget *m_tabWidget = nullptr;
    QLineEdit *m_edtPacketCounter = nullptr;
    QLineEdit *m_edtPacketCounterFailed = nullptr;
    QLineEdit *m_edtPacketCounterNoPort = nullptr;
    QLineEdit *m_edtFileInfo = nullptr;
    QPushButton *m_butTransmit = nullptr;
};
