/*
 * Ties the caster connection to the window: the client manager delivers corrections to the output
 * handling and state changes to the labels, while console lines supply the moving position. Two
 * timers drive the rest. The update timer refreshes the display every second and sends the
 * position to streams that want it; the single-shot reconnect timer starts a new attempt after a
 * loss, unless the user closed the connection. Settings are loaded in the constructor and saved
 * after an accepted set-up and on destruction.
 */
#include "ranvel/app/MainWindow.h"

#include "ranvel/app/DiaSetup.h"
#include "ranvel/app/PositionLine.h"

#include "platform/taskbar/TaskbarButton.h"
#include "platform/taskbar/TaskbarProgress.h"
#include "util/NumberText.h"
#include "util/QConsoleListener.h"
#include "util/widgets/AboutboxToSystemMenu.h"
#include "util/widgets/SettingsSave.h"
#include "util/widgets/WidgetLayout.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDebug>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>

namespace {

const QString layoutKey = QStringLiteral("Layout");
const QString lastLatitudeKey = QStringLiteral("LastPosLatitude");
const QString lastLongitudeKey = QStringLiteral("LastPosLongitude");
// Also the pace at which positions go to the caster, since onUpdateTimer() sends them.
constexpr int updateIntervalMs = 1000;
// Data arriving about once a second never shows an age; only a real gap does.
constexpr qint64 dataAgeShownMs = 2000;

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
    , m_clientManager(std::make_unique<ClientManager>())
    , m_updateTimer(new QTimer(this))
    , m_reconnectTimer(new QTimer(this))
{
    buildForm();
    // CustomizeWindowHint switches off the default decorations, so only the buttons listed here
    // appear and there is none to maximise. Must precede applyStayOnTop(), which adds to the
    // current flags.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);

    connect(m_btnSetup, &QPushButton::clicked, this, &MainWindow::onSetupButtonPressed);
    connect(m_btnConnect, &QPushButton::clicked, this, &MainWindow::onConnectButtonPressed);
    connect(m_clientManager.get(), &ClientManager::clientConnectionChanged, this,
        &MainWindow::onClientConnectionChanged);
    connect(m_clientManager.get(), &ClientManager::clientError, this, &MainWindow::onClientError);
    connect(m_clientManager.get(), &ClientManager::receivedData, &m_outputHandling,
        &OutputHandling::write);
    connect(m_clientManager.get(), &ClientManager::receivedData, this, &MainWindow::onReceivedData);

    auto *listener = new Tvl::Util::QConsoleListener(this);
    connect(listener, &Tvl::Util::QConsoleListener::newLine, this, &MainWindow::onConsoleNewLine);

    loadSettings();
    applyStayOnTop();
    updateUi();
    m_lbStatus->setText(QStringLiteral("Not Connected"));
    // Loading may have left a message, which goes before the normal text.
    if (!m_lastError.isEmpty())
        m_lbStatus->setText(m_lastError);

    m_reconnectTimer->setSingleShot(true);
    connect(m_reconnectTimer, &QTimer::timeout, this, &MainWindow::onReconnectTimer);
    connect(m_updateTimer, &QTimer::timeout, this, &MainWindow::onUpdateTimer);
    m_updateTimer->start(updateIntervalMs);
    // Fires from the event loop, so the constructor has finished by then.
    if (m_settings.connectOnStartup)
        QTimer::singleShot(500, this, &MainWindow::onConnectOnStartup);

    Tvl::AppUtil::addAboutToSystemMenu({ QStringLiteral("TVL NTRIP Client") }, this);
}

// Runs in the destructor body, while the members and child widgets that the disconnect and the
// saving use still exist.
MainWindow::~MainWindow()
{
    m_clientManager->disconnectFromCaster();
    m_outputHandling.stop();
    saveSettings();
}

void MainWindow::buildForm()
{
    setWindowTitle(QStringLiteral("TVL NTRIP Client"));
    setWindowIcon(QIcon(QStringLiteral(":/Resources/Resources/NTrip.png")));
    resize(547, 305);
    auto *toolBar = new QToolBar(this);
    // QMainWindow needs an object name to save and restore the place of a tool bar.
    toolBar->setObjectName(QStringLiteral("mainToolBar"));
    addToolBar(toolBar);

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    auto *buttons = new QHBoxLayout;
    m_btnConnect = new QPushButton(QStringLiteral("Connect"), central);
    m_btnConnect->setObjectName(QStringLiteral("btnConnect"));
    m_btnSetup = new QPushButton(QStringLiteral("Setup..."), central);
    m_btnSetup->setObjectName(QStringLiteral("btnSetup"));
    m_lbRestartInfo = new QLabel(QStringLiteral("<Restart Label>"), central);
    m_lbRestartInfo->setObjectName(QStringLiteral("lbRestartInfo"));
    buttons->addWidget(m_btnConnect);
    buttons->addWidget(m_btnSetup);
    buttons->addWidget(m_lbRestartInfo, 1);
    layout->addLayout(buttons);

    auto *grid = new QGridLayout;
    const auto addRow = [&](const char *caption, const char *name, const QString &text) {
        // An empty QGridLayout already counts one row, so the first caption goes to row 1 and each
        // later call adds the next; row 0 stays empty.
        const int row = grid->rowCount();
        grid->addWidget(new QLabel(QString::fromLatin1(caption), central), row, 0);
        auto *label = new QLabel(text, central);
        label->setObjectName(QString::fromLatin1(name));
        grid->addWidget(label, row, 1);
        return label;
    };
    m_lbServer = addRow("Server:", "lbServer", QString());
    m_lbStream = addRow("Stream:", "lbStream", QString());
    m_lbStatus = addRow("Status:", "lbStatus", QString());
    m_lbMessages = addRow("Data Flow:", "lbMessages", QString());
    m_lbLastPos = addRow("Last Position:", "lbLastPos", QStringLiteral("<Not Used>"));
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    layout->addStretch(1);
    setCentralWidget(central);
}

// Ends an active connection or starts a new one, and returns true only when it started one. A
// waiting reconnect is cancelled first, so that it cannot fire on top of this change.
bool MainWindow::toggleConnection()
{
    m_reconnectTimer->stop();
    m_lastError.clear();
    if (m_clientManager->isActive()) {
        m_clientManager->disconnectFromCaster();
        m_outputHandling.stop();
        return false;
    }
    m_clientManager->connectToCaster(m_settings);
    m_outputHandling.start(m_settings);
    m_ggaCount = 0;
    return true;
}

void MainWindow::onConnectButtonPressed()
{
    // True after a disconnect by the user. The disconnect may itself start the reconnect timer
    // through onClientConnectionChanged(); onReconnectTimer() then sees this flag and does
    // nothing.
    m_closedByUser = !toggleConnection();
    // Without this, the age of data from the previous connection would go on showing.
    m_lastData.invalidate();
    updateUi();
}

void MainWindow::onConnectOnStartup()
{
    toggleConnection();
    updateUi();
}

void MainWindow::onClientConnectionChanged(bool connected, bool bLoggedIn)
{
    if (connected && bLoggedIn) {
        m_lastError.clear();
        m_lbStatus->setText(QStringLiteral("Connected to Server"));
    } else if (connected) {
        m_lbStatus->setText(QStringLiteral("Connecting..."));
    } else {
        // Keeps the reason for a failure visible instead of a plain "Not Connected".
        m_lbStatus->setText(m_lastError.isEmpty() ? QStringLiteral("Not Connected") : m_lastError);
    }
    if (m_settings.autoReconnect) {
        if (connected) {
            m_reconnectTimer->stop();
        } else {
            // From seconds to milliseconds: 10 gives 10000. Another loss report while the timer
            // runs starts the full wait again.
            m_reconnectTimer->setInterval(m_settings.reconnectTimeOut * 1000);
            m_reconnectTimer->start();
        }
    }
    updateUi();
}

void MainWindow::onClientError(const QString &sMessage)
{
    // Kept until the next login or toggleConnection(), so the message outlasts the state change
    // that comes with it, whichever arrives first.
    m_lastError = sMessage;
    updateUi();
}

void MainWindow::onReceivedData()
{
    m_lastData.start();
}

void MainWindow::onReconnectTimer()
{
    // The check for an active client is essential: toggleConnection() would otherwise close a
    // working connection.
    if (m_settings.autoReconnect && !m_closedByUser && !m_clientManager->isActive()) {
        toggleConnection();
        updateUi();
    }
}

void MainWindow::onSetupButtonPressed()
{
    // The dialog runs its own event loop, in which a reconnect could start with the old settings
    // while new ones are being entered.
    m_reconnectTimer->stop();
    DiaSetup dialog(m_settings, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_settings = dialog.settings();
    updateUi();
    const Qt::WindowFlags before = windowFlags();
    applyStayOnTop();
    // setWindowFlags() hides a visible window, so it must be shown again, but only if the flags
    // really changed.
    if (windowFlags() != before)
        show();
    saveSettings();
}

void MainWindow::applyStayOnTop()
{
    Qt::WindowFlags flags = windowFlags();
    if (m_settings.alwaysOnTop) {
        flags |= Qt::WindowStaysOnTopHint;
        flags &= ~Qt::WindowStaysOnBottomHint;
    } else {
        flags &= ~Qt::WindowStaysOnTopHint;
        flags |= Qt::WindowStaysOnBottomHint;
    }
    // Skipped when nothing changes, to avoid hiding the window needlessly.
    if (flags != windowFlags())
        setWindowFlags(flags);
}

void MainWindow::updateUi()
{
    const bool active = m_clientManager->isActive();
    m_btnConnect->setText(active ? QStringLiteral("Disconnect") : QStringLiteral("Connect"));
    // No set-up during a connection, because the client works with its own copy of the settings
    // and would not see changes.
    m_btnSetup->setEnabled(!active);
    m_lbServer->setText(m_settings.casterHost);
    m_lbStream->setText(m_settings.mountPointDescription);
    if (!m_lastError.isEmpty())
        m_lbStatus->setText(m_lastError);
    updateRestartLabel();
}

void MainWindow::updateRestartLabel()
{
    const bool pending
        = m_settings.autoReconnect && !m_closedByUser && !m_clientManager->isActive();
    // Rounded down: 9400 ms left reads as 9 seconds, and below one second the label disappears. A
    // stopped timer returns -1, which also becomes 0.
    const int seconds = m_reconnectTimer->remainingTime() / 1000;
    const bool shown = pending && m_reconnectTimer->isActive() && seconds > 0;
    m_lbRestartInfo->setVisible(shown);
    if (shown)
        m_lbRestartInfo->setText(QStringLiteral("Reconnect in ") + QString::number(seconds)
            + QStringLiteral(" seconds"));
}

void MainWindow::onUpdateTimer()
{
    const quint64 chunks = m_clientManager->chunksReceived();
    const QString byteText
        = Tvl::Util::byteSizeText(static_cast<qint64>(m_clientManager->bytesReceived()));
    QString ageText;
    if (m_lastData.isValid()) {
        const qint64 age = m_lastData.elapsed();
        // Example: 2500 ms passes the limit and is handed on as 2.5 seconds; 1800 ms leaves the
        // text empty.
        if (age > dataAgeShownMs)
            ageText = QStringLiteral("Age:")
                + Tvl::Util::durationText(static_cast<double>(age) / 1000.0, false);
    }

    if (m_clientManager->isLoggedIn()) {
        // Made at the first tick after a login, not in the constructor: windowHandle() is null as
        // long as the window has no native counterpart.
        if (!m_taskbarButton) {
            m_taskbarButton = new Tvl::Platform::TaskbarButton(this);
            m_taskbarButton->setWindow(windowHandle());
            m_taskbarButton->progress()->setMinimum(0);
            m_taskbarButton->progress()->setMaximum(10);
        }
        m_taskbarButton->progress()->setVisible(true);
        // The bar moves with the data and stands still without it: chunk 37 gives 7, chunk 40
        // gives 0. The full value 10 is thus left for the state after a lost login.
        m_taskbarButton->progress()->setValue(static_cast<int>(chunks % 10));
    } else if (m_taskbarButton) {
        m_taskbarButton->progress()->setValue(10);
    }

    m_lbMessages->setText(QStringLiteral("#") + QString::number(chunks) + QLatin1Char(' ')
        + byteText + QLatin1Char(' ') + ageText);

    QString positionText = QStringLiteral("<Not Used>");
    // Only network streams get a position. The login is checked here too, so that the counter
    // grows only with positions that the client may write.
    if (m_settings.mountPointVrs && m_clientManager->isLoggedIn()) {
        const Position position = currentPosition();
        m_clientManager->sendPosition(position.latitude, position.longitude);
        ++m_ggaCount;
        // The sign becomes a letter: -33.5 and 151.25 read as 33.500000000S,151.250000000E,
        // followed by the source and the running number.
        positionText = QString::number(std::fabs(position.latitude), 'f', 9)
            + (position.latitude >= 0.0 ? QStringLiteral("N") : QStringLiteral("S"))
            + QLatin1Char(',') + QString::number(std::fabs(position.longitude), 'f', 9)
            + (position.longitude >= 0.0 ? QStringLiteral("E") : QStringLiteral("W"))
            + QLatin1Char(' ')
            + (position.height == staticHeightMarker ? QStringLiteral("[Static]")
                                                     : QStringLiteral("[Dynamic]"))
            + QStringLiteral(" #") + QString::number(m_ggaCount);
    }
    m_lbLastPos->setText(positionText);
    // Also counts the reconnect label down, once a second.
    updateUi();
}

// Returns the console position if the dynamic mode is chosen and one is known, otherwise the
// static one. All three values at zero mean that none is known; a position restored from the last
// session counts as known. The marker height tells onUpdateTimer() which source was used.
MainWindow::Position MainWindow::currentPosition() const
{
    // NaN compares unequal to 0, so it counts as a received value.
    const bool received
        = m_dynamic.longitude != 0.0 || m_dynamic.latitude != 0.0 || m_dynamic.height != 0.0;
    if (!m_settings.useStaticPosition && received)
        return m_dynamic;
    Position position;
    position.latitude = m_settings.staticPosLatitude;
    position.longitude = m_settings.staticPosLongitude;
    position.height = staticHeightMarker;
    return position;
}

void MainWindow::onConsoleNewLine(const QString &line)
{
    // The program that started this one asks it to close: as the user closing the window,
    // so that the settings and the last position are kept.
    if (line.trimmed() == QLatin1String("Quit")) {
        // Set before quitting, since saveSettings() reads it during destruction to decide how to
        // report a problem.
        m_quitUnattended = true;
        QCoreApplication::quit();
        return;
    }
    PositionLine position;
    // Other console lines are ignored and the last good position stays in use.
    if (!PositionLine::parse(line, position))
        return;
    m_dynamic.latitude = position.latitude;
    m_dynamic.longitude = position.longitude;
    m_dynamic.height = position.height;
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // When the session ends, nobody may be there to answer a message, and waiting for one would
    // hold up the log-off.
    if (qGuiApp->isSavingSession())
        m_quitUnattended = true;
    QMainWindow::closeEvent(event);
}

void MainWindow::loadSettings()
{
    // Takes its location from the organisation and application names, which must be set before
    // this window is created.
    QSettings settings;
    m_settings.load(settings, &m_lastError);
    // The default 0.0 leaves the position unknown for currentPosition() if none was ever saved.
    m_dynamic.latitude = settings.value(lastLatitudeKey, 0.0).toDouble();
    m_dynamic.longitude = settings.value(lastLongitudeKey, 0.0).toDouble();
    Tvl::AppUtil::restoreWidgetState(this, settings, layoutKey);
}

void MainWindow::saveSettings()
{
    QSettings settings;
    QString message;
    m_settings.save(settings, &message);
    // Only a real message replaces the last error; it shows at the next updateUi().
    if (!message.isEmpty())
        m_lastError = message;
    settings.setValue(lastLatitudeKey, m_dynamic.latitude);
    settings.setValue(lastLongitudeKey, m_dynamic.longitude);
    Tvl::AppUtil::saveWidgetState(this, settings, layoutKey);
    // Unattended, a failure goes to the log through qWarning() instead of to this window.
    if (m_quitUnattended)
        Tvl::AppUtil::saveSettingsOrTell(
            settings, [](const QString &text) { qWarning().noquote() << text; });
    else
        Tvl::AppUtil::saveSettingsOrTell(settings, this);
}
