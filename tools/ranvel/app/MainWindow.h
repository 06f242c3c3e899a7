#pragma once

#include "ranvel/app/ClientManager.h"
#include "ranvel/app/OutputHandling.h"
#include "ranvel/app/RanvelSettings.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QTimer>

#include <memory>

class QLabel;
class QPushButton;

namespace Tvl::Platform {
class TaskbarButton;
}
namespace Tvl::Util {
class QConsoleListener;
}

// Ranvel's window: connect and set up, status and data flow, the position sent to network
// streams once a second, reconnection, and position lines read from standard input.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr double staticHeightMarker = -9999999.9;

    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    const RanvelSettings &settings() const { return m_settings; }

    struct Position
    {
        double longitude = 0.0;
        double latitude = 0.0;
        double height = 0.0;
    };
    Position currentPosition() const;

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void onSetupButtonPressed();
    void onConnectButtonPressed();
    void onClientConnectionChanged(bool connected, bool bLoggedIn);
    void onClientError(const QString &sMessage);
    void onReceivedData();
    void onConsoleNewLine(const QString &line);
    void onUpdateTimer();
    void onReconnectTimer();
    void onConnectOnStartup();

private:
    void buildForm();
    bool toggleConnection();
    void updateUi();
    void updateRestartLabel();
    void applyStayOnTop();
    void loadSettings();
    void saveSettings();

    OutputHandling m_outputHandling;
    RanvelSettings m_settings;
    std::unique_ptr<ClientManager> m_clientManager;
    quint64 m_ggaCount = 0;
    Tvl::Platform::TaskbarButton *m_taskbarButton = nullptr;
    Position m_dynamic;
    QString m_lastError;
    // Since the last data, on the monotonic clock: a step of the wall clock leaves the age true.
    QElapsedTimer m_lastData;
    QTimer *m_updateTimer = nullptr;
    QTimer *m_reconnectTimer = nullptr;
    bool m_closedByUser = false;
    // The quit came from the starting program or from the session's end: nobody is there to
    // answer a box, so the save at the quit only logs its failure.
    bool m_quitUnattended = false;

    QPushButton *m_btnConnect = nullptr;
    QPushButton *m_btnSetup = nullptr;
    QLabel *m_lbRestartInfo = nullptr;
    QLabel *m_lbServer = nullptr;
    QLabel *m_lbStream = nullptr;
    QLabel *m_lbStatus = nullptr;
    QLabel *m_lbMessages = nullptr;
    QLabel *m_lbLastPos = nullptr;
};
