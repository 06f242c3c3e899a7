/*
 * Lets the user edit one IP address and port in a small form. The caller hands over the values
 * with setValues, showEvent copies them into the widgets, and accept copies the edited address and
 * port back into the members that the getters read. Between those points widgets and members may
 * differ, and reject leaves the members as they were.
 */
#include "dravik/app/DiaNetworkSettings.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpinBox>

DiaNetworkSettings::DiaNetworkSettings(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("DiaNetworkSettings"));
    resize(302, 189);
    auto *grid = new QGridLayout(this);
    const QString ipTip = QStringLiteral("IP Address 0.0.0.0 to 255.255.255.255");
    const QString portTip = QStringLiteral("Port Number 0 to 65535");

    auto *nameLabel = new QLabel(QStringLiteral("Socket Name:"), this);
    nameLabel->setToolTip(QStringLiteral("Socket UDP or TCP"));
    m_edtSocketName = new QLineEdit(QStringLiteral("Socket Name"), this);
    m_edtSocketName->setObjectName(QStringLiteral("edtSocketName"));
    // The name is shown for orientation only: the field is disabled and accept does not read it
    // back.
    m_edtSocketName->setEnabled(false);
    m_edtSocketName->setReadOnly(true);
    auto *ipLabel = new QLabel(QStringLiteral("IP Address"), this);
    ipLabel->setToolTip(ipTip);
    m_edtIPAddress = new QLineEdit(QStringLiteral("255.255.255.255"), this);
    m_edtIPAddress->setObjectName(QStringLiteral("edtIPAddress"));
    m_edtIPAddress->setToolTip(ipTip);
    auto *portLabel = new QLabel(QStringLiteral("Port Number"), this);
    portLabel->setToolTip(portTip);
    m_sbPortNumber = new QSpinBox(this);
    m_sbPortNumber->setObjectName(QStringLiteral("sbPortNumber"));
    // The range is that of a 16-bit port, so accept needs no check of the number.
    m_sbPortNumber->setRange(0, 65535);
    m_sbPortNumber->setValue(2000);
    m_sbPortNumber->setToolTip(portTip);
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(m_edtSocketName, 0, 1);
    grid->addWidget(ipLabel, 1, 0);
    grid->addWidget(m_edtIPAddress, 1, 1);
    grid->addWidget(portLabel, 2, 0);
    grid->addWidget(m_sbPortNumber, 2, 1);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    grid->addWidget(buttons, 3, 0, 1, 2);
    connect(buttons, &QDialogButtonBox::accepted, this, &DiaNetworkSettings::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DiaNetworkSettings::reject);
}

DiaNetworkSettings::~DiaNetworkSettings() = default;

// Only the members change here; call it before the dialog is shown, because showEvent is what
// fills the widgets.
void DiaNetworkSettings::setValues(
    const QString &name, qint32 connectionType, qint32 portNumber, const QString &ip)
{
    m_name = name;
    m_connectionType = connectionType;
    m_portNumber = portNumber;
    m_ip = ip;
}

void DiaNetworkSettings::showEvent(QShowEvent *event)
{
    // Refilling on each show event discards text left over from a cancelled edit.
    m_edtSocketName->setText(m_name);
    m_edtIPAddress->setText(m_ip);
    m_sbPortNumber->setValue(m_portNumber);
    QDialog::showEvent(event);
}

void DiaNetworkSettings::accept()
{
    const QHostAddress address(m_edtIPAddress->text().trimmed());
    if (address.isNull()) {
        QMessageBox::warning(
            this, QStringLiteral("Sweldra"), QStringLiteral("Please enter a correct IP address?"));
        // Returning before QDialog::accept keeps the dialog open with the typed text and leaves
        // both members untouched.
        return;
    }
    m_ip = address.toString();
    m_portNumber = m_sbPortNumber->value();
    QDialog::accept();
}

void DiaNetworkSettings::reject()
{
    QDialog::reject();
}
