/*
 * Builds the set-up form in code, fills it from one RanvelSettings and reads a new one back from
 * the controls. The two port lists are the exception: they have no editable control here, so they
 * live in a working copy that the port dialogs change and the labels display. Loading the stream
 * list is asynchronous, a request on the button and a refill of the combo box when the table
 * arrives. The caller's settings are never written, so cancelling needs no undo; accept() checks
 * port and stream before the dialog may close.
 */
#include "ranvel/app/DiaSetup.h"

#include "surveyconfig/widgets/DiaSetupIOPort.h"
#include "surveyconfig/widgets/IOFactory.h"

#include "ranvel/app/SourceTableManager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QWidget *named(QWidget *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

DiaSetup::DiaSetup(const RanvelSettings &settings, QWidget *parent)
    : QDialog(parent)
    , m_working(settings)
{
    // The form must exist before loadSettings() writes to its controls. The port labels are filled
    // from m_working, which the initialiser list has already set.
    buildForm();
    loadSettings(settings);
    m_sourceTable = new SourceTableManager(this);
    connect(m_sourceTable, &SourceTableManager::sourceManagerTableReceived, this,
        &DiaSetup::onSourceTableReceived);
}

DiaSetup::~DiaSetup() = default;

void DiaSetup::buildForm()
{
    setWindowTitle(QStringLiteral("Setup NTRIP Client"));
    resize(638, 765);
    auto *layout = new QVBoxLayout(this);
    auto *tabs = new QTabWidget(this);
    layout->addWidget(tabs);

    // Server and stream.
    auto *serverTab = new QWidget(tabs);
    auto *serverLayout = new QVBoxLayout(serverTab);
    auto *server = new QGroupBox(QStringLiteral("Server"), serverTab);
    auto *serverForm = new QFormLayout(server);
    m_cmbHost = new QComboBox(server);
    // An editable box takes text that is not in its list: setEditText() in loadSettings() has no
    // effect on a box that is not editable, and settings() reads back whatever was typed.
    m_cmbHost->setEditable(true);
    named(m_cmbHost, "cmbHost");
    m_cmbPortNumber = new QComboBox(server);
    m_cmbPortNumber->setEditable(true);
    named(m_cmbPortNumber, "cmbPortNumber");
    auto *load = new QPushButton(QStringLiteral("Load Stream List"), server);
    named(load, "btnLoadStreamList");
    serverForm->addRow(QStringLiteral("Host:"), m_cmbHost);
    serverForm->addRow(QStringLiteral("Port Number:"), m_cmbPortNumber);
    serverForm->addRow(QString(), load);
    auto *stream = new QGroupBox(QStringLiteral("Stream"), serverTab);
    auto *streamForm = new QFormLayout(stream);
    m_edtUserID = new QLineEdit(stream);
    named(m_edtUserID, "edtUserID");
    m_edtPassword = new QLineEdit(stream);
    m_edtPassword->setEchoMode(QLineEdit::Password);
    named(m_edtPassword, "edtPassword");
    m_cmbStreamID = new QComboBox(stream);
    named(m_cmbStreamID, "cmbStreamID");
    streamForm->addRow(QStringLiteral("User ID:"), m_edtUserID);
    streamForm->addRow(QStringLiteral("Password:"), m_edtPassword);
    streamForm->addRow(QStringLiteral("Stream:"), m_cmbStreamID);
    serverLayout->addWidget(server);
    serverLayout->addWidget(stream);
    serverLayout->addStretch(1);
    tabs->addTab(serverTab, QStringLiteral("Server/Stream"));

    // Options.
    auto *optionsTab = new QWidget(tabs);
    auto *optionsLayout = new QVBoxLayout(optionsTab);
    auto *positionBox = new QGroupBox(QStringLiteral("Position Request"), optionsTab);
    auto *positionForm = new QFormLayout(positionBox);
    m_rbStaticPos = new QRadioButton(QStringLiteral("Static Position"), positionBox);
    named(m_rbStaticPos, "rbStaticPos");
    m_spLat = new QDoubleSpinBox(positionBox);
    // A QDoubleSpinBox rounds to its decimals, two by default: 52.123456789 would become 52.12,
    // nearly 400 metres away. Set before range and value, so that those are not rounded either.
    m_spLat->setDecimals(9);
    m_spLat->setRange(-90.0, 90.0);
    m_spLat->setValue(52.0);
    named(m_spLat, "spLat");
    m_spLon = new QDoubleSpinBox(positionBox);
    m_spLon->setDecimals(9);
    m_spLon->setRange(-180.0, 180.0);
    m_spLon->setValue(4.0);
    named(m_spLon, "spLon");
    m_rbDynamicPos
        = new QRadioButton(QStringLiteral("Orvix Active Offset Position (Dynamic)"), positionBox);
    named(m_rbDynamicPos, "rbDynamicPos");
    positionForm->addRow(m_rbStaticPos);
    positionForm->addRow(QStringLiteral("Latitude:"), m_spLat);
    positionForm->addRow(QStringLiteral("Longitude:"), m_spLon);
    positionForm->addRow(m_rbDynamicPos);

    auto *connectionBox = new QGroupBox(QStringLiteral("Connection Settings"), optionsTab);
    auto *connectionForm = new QFormLayout(connectionBox);
    m_lbConnectionRxTimeout
        = new QLabel(QStringLiteral("Reconnect when no data received for:"), connectionBox);
    named(m_lbConnectionRxTimeout, "lbConnectionRxTimeout");
    m_spConnectionRxTimeout = new QSpinBox(connectionBox);
    // The range also limits what loadSettings() puts in: a stored time-out of 1 would show as 3,
    // and settings() would return 3.
    m_spConnectionRxTimeout->setRange(3, 3600);
    m_spConnectionRxTimeout->setValue(15);
    m_spConnectionRxTimeout->setSuffix(QStringLiteral(" [sec]"));
    named(m_spConnectionRxTimeout, "spConnectionRxTimeout");
    m_lbTimeBetweenConnections
        = new QLabel(QStringLiteral("Time between connection attempts:"), connectionBox);
    named(m_lbTimeBetweenConnections, "lbTimeBetweenConnections");
    m_spTimeBetweenConnections = new QSpinBox(connectionBox);
    m_spTimeBetweenConnections->setRange(1, 3600);
    m_spTimeBetweenConnections->setValue(10);
    m_spTimeBetweenConnections->setSuffix(QStringLiteral(" [sec]"));
    named(m_spTimeBetweenConnections, "spTimeBetweenConnections");
    m_cbConnectOnStartup = new QCheckBox(QStringLiteral("Connect on Startup"), connectionBox);
    named(m_cbConnectOnStartup, "cbConnectOnStartup");
    m_cbAutoReconnect
        = new QCheckBox(QStringLiteral("Automatically Restore Connection"), connectionBox);
    named(m_cbAutoReconnect, "cbAutoReconnect");
    connectionForm->addRow(m_lbConnectionRxTimeout, m_spConnectionRxTimeout);
    connectionForm->addRow(m_lbTimeBetweenConnections, m_spTimeBetweenConnections);
    connectionForm->addRow(m_cbConnectOnStartup);
    connectionForm->addRow(m_cbAutoReconnect);

    auto *various = new QGroupBox(QStringLiteral("Various"), optionsTab);
    auto *variousLayout = new QVBoxLayout(various);
    m_cbAlwaysOnTop = new QCheckBox(QStringLiteral("Always On Top"), various);
    named(m_cbAlwaysOnTop, "cbAlwaysOnTop");
    variousLayout->addWidget(m_cbAlwaysOnTop);
    optionsLayout->addWidget(positionBox);
    optionsLayout->addWidget(connectionBox);
    optionsLayout->addWidget(various);
    optionsLayout->addStretch(1);
    tabs->addTab(optionsTab, QStringLiteral("Options"));

    // Ports.
    auto *portsTab = new QWidget(tabs);
    auto *portsLayout = new QVBoxLayout(portsTab);
    const char *letters[3] = { "A", "B", "C" };
    // The index k stands for the same port in all the control arrays and in both port lists: 0 is
    // A, 1 is B and 2 is C.
    for (int k = 0; k < 3; ++k) {
        const QString letter = QString::fromLatin1(letters[k]);
        m_gbPort[k] = new QGroupBox(QStringLiteral("Output Port ") + letter, portsTab);
        m_gbPort[k]->setObjectName(QStringLiteral("gbPort") + letter);
        // Port A has no check box of its own because it is always in use; B and C can be switched
        // off as a whole group.
        m_gbPort[k]->setCheckable(k > 0);
        auto *form = new QFormLayout(m_gbPort[k]);
        m_lbPort[k] = new QLabel(QStringLiteral("<Properties>"), m_gbPort[k]);
        m_lbPort[k]->setObjectName(QStringLiteral("lbPort") + letter);
        m_cbRedirect[k] = new QCheckBox(QStringLiteral("Redirect Rx Data:"), m_gbPort[k]);
        m_cbRedirect[k]->setObjectName(QStringLiteral("cbRedirect") + letter);
        m_lbRedirect[k] = new QLabel(QStringLiteral("<Properties>"), m_gbPort[k]);
        m_lbRedirect[k]->setObjectName(
            QStringLiteral("lbPort") + letter + QStringLiteral("Redirect"));
        m_btnPort[k] = portButton(m_gbPort[k], QStringLiteral("btnPort") + letter, k);
        // Redirect buttons carry the port index plus 100, so that one handler can tell both kinds
        // apart.
        m_btnRedirect[k] = portButton(m_gbPort[k],
            QStringLiteral("btnPort") + letter + QStringLiteral("Redirect"), 100 + k);
        auto *portRow = new QHBoxLayout;
        portRow->addWidget(m_lbPort[k], 1);
        portRow->addWidget(m_btnPort[k]);
        auto *redirectRow = new QHBoxLayout;
        redirectRow->addWidget(m_lbRedirect[k], 1);
        redirectRow->addWidget(m_btnRedirect[k]);
        form->addRow(QStringLiteral("Port Properties:"), portRow);
        form->addRow(m_cbRedirect[k], redirectRow);
        portsLayout->addWidget(m_gbPort[k]);
        // clicked comes from the user only, not from setChecked(), so loadSettings() has to call
        // updateEnabledStates() itself.
        connect(m_cbRedirect[k], &QCheckBox::clicked, this, &DiaSetup::updateEnabledStates);
        // Ticking a group box enables its child widgets again, so the redirect controls must be
        // set anew from their own check box.
        if (k > 0)
            connect(m_gbPort[k], &QGroupBox::clicked, this, &DiaSetup::updateEnabledStates);
    }
    auto *note = new QLabel(
        QStringLiteral("Note that redirect ports also echo the corrections!"), portsTab);
    named(note, "label_11");
    portsLayout->addWidget(note);
    portsLayout->addStretch(1);
    tabs->addTab(portsTab, QStringLiteral("Ports"));

    auto *box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(box);
    connect(box, &QDialogButtonBox::accepted, this, &DiaSetup::accept);
    connect(box, &QDialogButtonBox::rejected, this, &DiaSetup::reject);
    connect(load, &QPushButton::clicked, this, &DiaSetup::onLoadStreamList);
    connect(m_cbAutoReconnect, &QCheckBox::clicked, this, &DiaSetup::updateEnabledStates);
}

// Stores the index as a property on the button, where onChangePort() finds it through sender().
// The name of the property must be the same in both places.
QPushButton *DiaSetup::portButton(QWidget *parent, const QString &name, int portIndex)
{
    auto *button = new QPushButton(QStringLiteral("Change..."), parent);
    button->setObjectName(name);
    button->setProperty("PortIndex", portIndex);
    connect(button, &QPushButton::clicked, this, &DiaSetup::onChangePort);
    return button;
}

// Edits one port in a nested dialog and stores the result in m_working only, so it reaches the
// caller through settings() or is dropped with this dialog. Must be run by a button's signal: in a
// direct call sender() is null.
void DiaSetup::onChangePort()
{
    const int portIndex = sender()->property("PortIndex").toInt();
    const bool redirect = portIndex >= 100;
    // A reference, not a copy, so that the assignment after the dialog changes the list in
    // m_working. Example: index 101 selects redirectPorts with k = 1, the redirect of port B;
    // index 1 selects outputPorts with the same k.
    QVector<Tvl::SurveyConfig::Devices::sPortProperties> &ports
        = redirect ? m_working.redirectPorts : m_working.outputPorts;
    const int k = redirect ? portIndex - 100 : portIndex;
    // The lists come from the settings and may hold fewer than three ports; a button without an
    // entry does nothing.
    if (k < 0 || k >= ports.size())
        return;
    Tvl::SurveyConfigWidgets::DiaSetupIOPort dialog(
        std::make_unique<Tvl::SurveyConfigWidgetsIO::IOFactory>(),
        redirect ? QStringLiteral("Setup Redirect Port") : QStringLiteral("Setup Output Port"),
        this);
    dialog.setIOProperties(ports[k], true, true, true, true);
    if (dialog.exec() != QDialog::Accepted)
        return;
    ports[k] = dialog.ioProperties();
    updatePortLabels();
}

// Puts the settings into the controls, except for the port properties, which updatePortLabels()
// takes from m_working. The enabled states come last because they depend on the check boxes set
// before.
void DiaSetup::loadSettings(const RanvelSettings &settings)
{
    m_cmbHost->setEditText(settings.casterHost);
    m_cmbPortNumber->setEditText(QString::number(settings.casterPort));
    m_edtUserID->setText(settings.user);
    m_edtPassword->setText(settings.password);
    {
        // Keeps the box from announcing the empty list and the first new item while it is being
        // refilled.
        const QSignalBlocker blocker(m_cmbStreamID);
        m_cmbStreamID->clear();
        // The remembered stream becomes the only item, with its mount point as item data, so that
        // settings() returns it unchanged even when no list is loaded. Without one, the
        // placeholder carries an empty mount point, which accept() refuses.
        if (!settings.mountPointId.isEmpty())
            m_cmbStreamID->addItem(settings.mountPointDescription, settings.mountPointId);
        else
            m_cmbStreamID->addItem(QStringLiteral("<Please Load first>"), QString());
        // Disabled until onSourceTableReceived() has a real list to choose from; the current item
        // can still be read.
        m_cmbStreamID->setEnabled(false);
    }
    m_rbStaticPos->setChecked(settings.useStaticPosition);
    // Both buttons are set, because setChecked(false) on the static one alone would leave neither
    // of them chosen. From then on they exclude each other, as they share a parent.
    m_rbDynamicPos->setChecked(!settings.useStaticPosition);
    m_spLat->setValue(settings.staticPosLatitude);
    m_spLon->setValue(settings.staticPosLongitude);
    m_cbConnectOnStartup->setChecked(settings.connectOnStartup);
    m_cbAutoReconnect->setChecked(settings.autoReconnect);
    m_spConnectionRxTimeout->setValue(settings.rxTimeOut);
    m_spTimeBetweenConnections->setValue(settings.reconnectTimeOut);
    m_cbAlwaysOnTop->setChecked(settings.alwaysOnTop);
    m_gbPort[1]->setChecked(settings.useOutputPort2);
    m_gbPort[2]->setChecked(settings.useOutputPort3);
    updatePortLabels();
    m_cbRedirect[0]->setChecked(settings.useRedirectPort1);
    m_cbRedirect[1]->setChecked(settings.useRedirectPort2);
    m_cbRedirect[2]->setChecked(settings.useRedirectPort3);
    updateEnabledStates();
}

// Shows the ports held in m_working. A port without an entry in its list keeps the text that its
// label has.
void DiaSetup::updatePortLabels()
{
    for (int k = 0; k < 3; ++k) {
        if (k < m_working.outputPorts.size())
            m_lbPort[k]->setText(m_working.outputPorts[k].toDisplayString());
        if (k < m_working.redirectPorts.size())
            m_lbRedirect[k]->setText(m_working.redirectPorts[k].toDisplayString());
    }
}

// Derives the enabled states from the check boxes alone, so it can be called at any time and in
// any order with other changes. A redirect is usable only when its port is in use and its box is
// ticked; both reconnect times need automatic reconnection.
void DiaSetup::updateEnabledStates()
{
    for (int k = 0; k < 3; ++k) {
        const bool portInUse = k == 0 || m_gbPort[k]->isChecked();
        const bool redirect = portInUse && m_cbRedirect[k]->isChecked();
        m_lbRedirect[k]->setEnabled(redirect);
        m_btnRedirect[k]->setEnabled(redirect);
    }
    const bool reconnect = m_cbAutoReconnect->isChecked();
    m_lbConnectionRxTimeout->setEnabled(reconnect);
    m_lbTimeBetweenConnections->setEnabled(reconnect);
    m_spConnectionRxTimeout->setEnabled(reconnect);
    m_spTimeBetweenConnections->setEnabled(reconnect);
}

RanvelSettings DiaSetup::settings() const
{
    RanvelSettings settings;
    settings.casterHost = m_cmbHost->currentText();
    // Text that is not a whole number gives 0, which accept() reports as an invalid port.
    settings.casterPort = m_cmbPortNumber->currentText().toInt();
    settings.user = m_edtUserID->text();
    settings.password = m_edtPassword->text();
    // The mount point is the item's data and the description its visible text; the login needs the
    // first, the main window shows the second.
    settings.mountPointId = m_cmbStreamID->currentData().toString();
    settings.mountPointDescription = m_cmbStreamID->currentText();
    // The stream kind is read from the start of the visible text, case included: "[VRS] North"
    // gives true, "North [VRS]" gives false. The main window sends positions only when this is
    // true, so a change to the display text can stop them.
    settings.mountPointVrs = settings.mountPointDescription.left(5) == QLatin1String("[VRS]");
    settings.useStaticPosition = m_rbStaticPos->isChecked();
    // With the dynamic position chosen, the coordinates in the spin boxes are not taken over and
    // the result holds the default ones.
    if (settings.useStaticPosition) {
        settings.staticPosLatitude = m_spLat->value();
        settings.staticPosLongitude = m_spLon->value();
    }
    settings.connectOnStartup = m_cbConnectOnStartup->isChecked();
    settings.autoReconnect = m_cbAutoReconnect->isChecked();
    settings.rxTimeOut = m_spConnectionRxTimeout->value();
    settings.reconnectTimeOut = m_spTimeBetweenConnections->value();
    settings.alwaysOnTop = m_cbAlwaysOnTop->isChecked();
    settings.useOutputPort2 = m_gbPort[1]->isChecked();
    settings.useOutputPort3 = m_gbPort[2]->isChecked();
    settings.outputPorts = m_working.outputPorts;
    settings.redirectPorts = m_working.redirectPorts;
    settings.useRedirectPort1 = m_cbRedirect[0]->isChecked();
    // A switched-off group keeps the tick of its redirect box, so the tick counts only together
    // with the port. Example: B switched off with its redirect ticked gives false for both.
    settings.useRedirectPort2 = settings.useOutputPort2 && m_cbRedirect[1]->isChecked();
    settings.useRedirectPort3 = settings.useOutputPort3 && m_cbRedirect[2]->isChecked();
    return settings;
}

// Closes the dialog only when the settings can be used for a connection. On a refusal it returns
// without calling the base class, so the dialog stays open with all entries kept.
void DiaSetup::accept()
{
    const RanvelSettings built = settings();
    if (built.casterPort == 0) {
        QMessageBox::critical(this, QString(), QStringLiteral("Please set a valid port number."));
        return;
    }
    // Empty while the placeholder is still the current item, and also when a loaded table had no
    // streams.
    if (built.mountPointId.isEmpty()) {
        QMessageBox::critical(this, QString(),
            QStringLiteral("Please select a valid mount point/stream.\nWhen disabled please load "
                           "streams from server first."));
        return;
    }
    QDialog::accept();
}

void DiaSetup::reject()
{
    QDialog::reject();
}

// Only starts the request, with the host and port as typed at this moment, saved or not. The
// stream box stays as it is until onSourceTableReceived() runs.
void DiaSetup::onLoadStreamList()
{
    m_sourceTable->requestSourceTable(
        m_cmbHost->currentText(), m_cmbPortNumber->currentText().toInt());
}

void DiaSetup::onSourceTableReceived()
{
    // Read before clear(), which drops the item data. The mount point is kept rather than the row,
    // since rows change with the new list and its sorting.
    const QString remembered = m_cmbStreamID->currentData().toString();
    const QSignalBlocker blocker(m_cmbStreamID);
    m_cmbStreamID->clear();
    for (const SourceTableEntry &entry : m_sourceTable->entries())
        m_cmbStreamID->addItem(entry.displayText(), entry.mountpoint);
    // Sorts by visible text. This must come before the search below, as it moves the rows.
    m_cmbStreamID->model()->sort(0, Qt::AscendingOrder);
    // Searches the item data, not the text, and minds case, so that "NORTH1" and "north1" remain
    // two streams. If the remembered one now stands in the third row, the index is 2.
    const int index = m_cmbStreamID->findData(
        remembered, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // A stream that is no longer offered gives way to the first in the list. With an empty list
    // there is no row 0, nothing becomes current, and accept() refuses the empty mount point.
    m_cmbStreamID->setCurrentIndex(index >= 0 ? index : 0);
    m_cmbStreamID->setEnabled(true);
}
