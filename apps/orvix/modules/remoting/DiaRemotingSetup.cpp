#include "modules/remoting/DiaRemotingSetup.h"

#include "modules/remoting/LinkHandshake.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QNetworkInterface>
#include <QPushButton>
#include <QSettings>
#include <QSpacerItem>

using Tvl::OrvixShared::RemotingSettings;

namespace {

const QString settingsGroup = QStringLiteral("DiaRemotingSetup");

// The entry whose data is the value, else the first.
void selectData(QComboBox *combo, qint32 value)
{
    const int index = combo->findData(value);
    combo->setCurrentIndex(index >= 0 ? index : 0);
}

} // namespace

std::array<qint32 RemotingSettings::*, 7> DiaRemotingSetup::rateFields()
{
    return { &RemotingSettings::maxRateRawGeneral, &RemotingSettings::maxRateRawEchosounder,
        &RemotingSettings::maxRateRawLaser, &RemotingSettings::maxRateResGeneral,
        &RemotingSettings::maxRateResEchosounder, &RemotingSettings::maxRateResLaser,
        &RemotingSettings::maxRateResDredge };
}

DiaRemotingSetup::DiaRemotingSetup(const RemotingSettings &settings, QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("DiaRemotingSetup"));
    resize(504, 504);
    setSizeGripEnabled(true);
    const bool client = settings.role == RemotingSettings::RoleClient;
    setWindowTitle(client ? tr("Advanced Client Settings") : tr("Advanced Server Settings"));
    auto *layout = new QGridLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    layout->addWidget(createLinkBox(), 0, 0);

    auto *general = new QGroupBox(tr("General"), this);
    general->setObjectName(QStringLiteral("gbGeneral"));
    auto *generalLayout = new QGridLayout(general);
    auto *compressionLabel = new QLabel(tr("Compression Level:"), general);
    compressionLabel->setObjectName(QStringLiteral("lbCompression"));
    m_compression = new QComboBox(general);
    m_compression->setObjectName(QStringLiteral("cmbCompression"));
    generalLayout->addWidget(compressionLabel, 0, 0);
    generalLayout->addWidget(m_compression, 0, 1);
    layout->addWidget(general, 1, 0);

    m_reduction = new QGroupBox(tr("Data Transmission Reduction"), this);
    m_reduction->setObjectName(QStringLiteral("gbDataReduction"));
    m_reduction->setCheckable(true);
    auto *reductionLayout = new QGridLayout(m_reduction);
    const struct
    {
        const char *text;
        const char *label;
        const char *combo;
    } rows[] = {
        { "General Raw Data: ", "lbRawGen", "cmbRawGeneral" },
        { "Echosounder Raw Data: ", "label_6", "cmbRawEchosounder" },
        { "Laser Raw Data: ", "label_7", "cmbRawLaser" },
        { "General Result Data:", "label_4", "cmbResGeneral" },
        { "Echosounder Result Data:", "label_5", "cmbResEchosounder" },
        { "Laser Result Data:", "label_2", "cmbResLaser" },
        { "Dredge Result Data:", "label_3", "cmbResDredge" },
    };
    for (int row = 0; row < 7; ++row) {
        auto *label = new QLabel(tr(rows[row].text), m_reduction);
        label->setObjectName(QString::fromLatin1(rows[row].label));
        auto *combo = new QComboBox(m_reduction);
        combo->setObjectName(QString::fromLatin1(rows[row].combo));
        combo->addItem(tr("NOT TRANSMITTED"), 0);
        for (int hz : { 1, 2, 5, 10, 20, 25, 50 })
            combo->addItem(QStringLiteral("%1 Hz").arg(hz), hz);
        combo->addItem(tr("No Limit"), RemotingSettings::NoRateLimit);
        reductionLayout->addWidget(label, row, 0);
        reductionLayout->addWidget(combo, row, 1);
        m_rates[std::size_t(row)] = combo;
    }
    layout->addWidget(m_reduction, 2, 0);
    // A client forwards nothing: rates are the server's.
    m_reduction->setVisible(!client);
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 0);
    auto *buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::RestoreDefaults, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttons, 4, 0);

    connect(buttons, &QDialogButtonBox::accepted, this, &DiaRemotingSetup::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DiaRemotingSetup::reject);
    connect(buttons, &QDialogButtonBox::clicked, this, &DiaRemotingSetup::onButtonClicked);

    m_compression->addItem(tr("No Compression"), 0);
    m_compression->addItem(tr("Low Compression"), 2);
    m_compression->addItem(tr("Default Compression"), -1);
    m_compression->addItem(tr("Maximum Compression"), 9);
    showSettings(m_settings);
    showLink(m_settings);

    QSettings stored;
    stored.beginGroup(settingsGroup);
    const QByteArray geometry = stored.value(QStringLiteral("Geometry")).toByteArray();
    if (!geometry.isEmpty())
        restoreGeometry(geometry);
}

DiaRemotingSetup::~DiaRemotingSetup() = default;

QGroupBox *DiaRemotingSetup::createLinkBox()
{
    const bool client = m_settings.role == RemotingSettings::RoleClient;
    auto *box = new QGroupBox(tr("Link"), this);
    box->setObjectName(QStringLiteral("gbLink"));
    auto *grid = new QGridLayout(box);
    auto *keyLabel = new QLabel(tr("Link Key:"), box);
    keyLabel->setObjectName(QStringLiteral("lbLinkKey"));
    m_linkKey = new QLineEdit(box);
    m_linkKey->setObjectName(QStringLiteral("edtLinkKey"));
    m_linkKey->setEchoMode(QLineEdit::Password);
    m_linkKey->setToolTip(tr("The same key on the server and on every remote display. "
                             "It never travels over the network."));
    m_linkWithoutKey = new QCheckBox(client ? tr("No key: accept any server on this network")
                                            : tr("No key: serve any client on this network"),
        box);
    m_linkWithoutKey->setObjectName(QStringLiteral("cbLinkWithoutKey"));
    m_linkKeyProblem = new QLabel(box);
    m_linkKeyProblem->setObjectName(QStringLiteral("lbLinkKeyProblem"));
    m_linkKeyProblem->setWordWrap(true);
    m_linkKeyProblem->setStyleSheet(QStringLiteral("color: #b00000"));
    m_linkKeyProblem->hide();
    auto *listenLabel = new QLabel(tr("Listen On:"), box);
    listenLabel->setObjectName(QStringLiteral("lbListenAddress"));
    m_listenAddress = new QComboBox(box);
    m_listenAddress->setObjectName(QStringLiteral("cmbListenAddress"));
    m_listenAddress->addItem(tr("This computer only (127.0.0.1)"), QStringLiteral("127.0.0.1"));
    for (const QHostAddress &address : QNetworkInterface::allAddresses()) {
        if (!address.isLoopback() && address.protocol() == QAbstractSocket::IPv4Protocol)
            m_listenAddress->addItem(address.toString(), address.toString());
    }
    m_listenAddress->addItem(
        tr("All addresses"), QString::fromLatin1(RemotingSettings::AllAddresses));
    grid->addWidget(keyLabel, 0, 0);
    grid->addWidget(m_linkKey, 0, 1);
    grid->addWidget(m_linkKeyProblem, 1, 1);
    grid->addWidget(m_linkWithoutKey, 2, 0, 1, 2);
    grid->addWidget(listenLabel, 3, 0);
    grid->addWidget(m_listenAddress, 3, 1);
    listenLabel->setVisible(!client);
    m_listenAddress->setVisible(!client);
    return box;
}

void DiaRemotingSetup::showLink(const RemotingSettings &settings)
{
    m_linkKey->setText(settings.linkKey);
    m_linkWithoutKey->setChecked(settings.linkWithoutKey);
    int index = m_listenAddress->findData(settings.listenAddress);
    if (index < 0) {
        // An address this computer no longer has stays shown, so that it is not lost unseen.
        m_listenAddress->addItem(settings.listenAddress, settings.listenAddress);
        index = m_listenAddress->count() - 1;
    }
    m_listenAddress->setCurrentIndex(index);
}

void DiaRemotingSetup::showSettings(const RemotingSettings &settings)
{
    selectData(m_compression, settings.compressionLevel);
    m_reduction->setChecked(settings.useMaxRateLimitation);
    const auto fields = rateFields();
    for (std::size_t i = 0; i < fields.size(); ++i)
        selectData(m_rates[i], settings.*fields[i]);
}

RemotingSettings DiaRemotingSetup::settings() const
{
    RemotingSettings result = m_settings;
    result.compressionLevel = m_compression->currentData().toInt();
    result.useMaxRateLimitation = m_reduction->isChecked();
    const auto fields = rateFields();
    for (std::size_t i = 0; i < fields.size(); ++i)
        result.*fields[i] = m_rates[i]->currentData().toInt();
    result.linkKey = m_linkKey->text();
    result.linkWithoutKey = m_linkWithoutKey->isChecked();
    result.listenAddress = m_listenAddress->currentData().toString();
    return result;
}

void DiaRemotingSetup::onButtonClicked(QAbstractButton *button)
{
    auto *box = findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    if (!box || box->buttonRole(button) != QDialogButtonBox::ResetRole)
        return;
    // The key and addresses are the operator's own, not defaults to restore.
    if (askRestoreDefaults())
        showSettings(RemotingSettings());
}

bool DiaRemotingSetup::askRestoreDefaults()
{
    return QMessageBox::question(this, QString(), tr("Restore Default Settings?"),
               QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

void DiaRemotingSetup::accept()
{
    const int length = m_linkKey->text().size();
    if (length > 0 && length < Remoting::LinkHandshake::ShortestKeyCharacters) {
        m_linkKeyProblem->setText(
            tr("The link key has %1 characters; it needs at least %2, or it can be guessed.")
                .arg(length)
                .arg(Remoting::LinkHandshake::ShortestKeyCharacters));
        m_linkKeyProblem->show();
        m_linkKey->setFocus();
        return;
    }
    m_linkKeyProblem->hide();
    saveGeometrySetting();
    QDialog::accept();
}

void DiaRemotingSetup::reject()
{
    saveGeometrySetting();
    QDialog::reject();
}

void DiaRemotingSetup::saveGeometrySetting()
{
    QSettings stored;
    stored.beginGroup(settingsGroup);
    stored.setValue(QStringLiteral("Geometry"), saveGeometry());
}
