/*
 * Builds the form for the driver's options and moves them between the controls and the settings
 * map. load() and store() both go through SBFControlSetup, which supplies the defaults and the
 * map's keys. The choice between active and passive decides which controls are enabled, and
 * updateEnabledStates() must run after each change to it.
 */
#include "SeptentrioSetupWidget.h"

#include "SBFControlSetup.h"
#include "SeptentrioResources.h"

#include "surveyconfig/DeviceDriverSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int indent = 25;
// Each rate except 1 has its own case in SBFControl::interval(); 1 takes the default there.
constexpr int rates[] = { 1, 2, 5, 10, 20, 25, 50 };

} // namespace

SeptentrioSetupWidget::SeptentrioSetupWidget(QWidget *parent)
    : QWidget(parent)
{
    // Comes before buildForm(), which loads the window icon from the resources.
    registerSeptentrioResources();
    buildForm();
    updateEnabledStates();
}

SeptentrioSetupWidget::~SeptentrioSetupWidget() = default;

void SeptentrioSetupWidget::buildForm()
{
    setWindowTitle(tr("Septentrio Driver Settings"));
    resize(548, 441);
    setWindowIcon(QIcon(QStringLiteral(":/Resources/SeptentrioLogo.png")));

    auto *group = new QGroupBox(tr("Connection Type"), this);
    // The object names are how the driver's tests find the controls, so renaming one breaks them.
    group->setObjectName(QStringLiteral("groupBox"));
    // Both radio buttons have the group box as parent, and Qt makes such siblings exclude each
    // other.
    m_active = new QRadioButton(tr("ACTIVE (Default)"), group);
    m_active->setObjectName(QStringLiteral("rbActive"));
    m_active->setChecked(true);
    m_activeText = new QLabel(
        tr("Message types are automatically requested from the receiver when connected."), group);
    m_activeText->setObjectName(QStringLiteral("lbActive"));
    m_activeText->setWordWrap(true);
    m_rateLabel = new QLabel(tr("Update Rate:"), group);
    m_rateLabel->setObjectName(QStringLiteral("lbPos"));
    m_rate = new QComboBox(group);
    m_rate->setObjectName(QStringLiteral("cmbRate"));
    for (const int rate : rates) {
        // The number is kept as item data, so load() and store() work with 10 and not with the
        // text "10 Hz".
        m_rate->addItem(QString::number(rate) + QStringLiteral(" Hz"), rate);
    }
    m_position = new QCheckBox(tr("Request Position"), group);
    m_position->setObjectName(QStringLiteral("cbPos"));
    m_attitude = new QCheckBox(tr("Request Attitude"), group);
    m_attitude->setObjectName(QStringLiteral("cbAtt"));
    m_timeAndStatus = new QCheckBox(tr("Request Time and Status"), group);
    m_timeAndStatus->setObjectName(QStringLiteral("cbTimeAndStatus"));
    for (QCheckBox *box : { m_position, m_attitude, m_timeAndStatus }) {
        box->setChecked(true);
    }
    m_passive = new QRadioButton(tr("PASSIVE"), group);
    m_passive->setObjectName(QStringLiteral("rbPassive"));
    m_passiveText
        = new QLabel(tr("Message types and update rates should be defined in the receiver."), group);
    m_passiveText->setObjectName(QStringLiteral("lbPassive"));
    m_passiveText->setWordWrap(true);
    m_passiveText->setIndent(indent);

    // Created without a parent; addLayout() below hands it to activePart, which in turn goes to
    // the group's grid.
    auto *requests = new QGridLayout;
    requests->setContentsMargins(indent, 0, 0, 0);
    requests->addWidget(m_rateLabel, 0, 0);
    requests->addWidget(m_rate, 0, 1);
    requests->addWidget(m_position, 1, 0, 1, 2);
    requests->addWidget(m_attitude, 2, 0, 1, 2);
    requests->addWidget(m_timeAndStatus, 3, 0, 1, 2);
    auto *activePart = new QVBoxLayout;
    activePart->setContentsMargins(indent, 0, 0, 0);
    activePart->addWidget(m_activeText);
    activePart->addLayout(requests);

    auto *grid = new QGridLayout(group);
    grid->addWidget(m_active, 0, 0);
    grid->addLayout(activePart, 1, 0);
    grid->addWidget(m_passive, 2, 0);
    grid->addWidget(m_passiveText, 3, 0);

    auto *outer = new QVBoxLayout(this);
    outer->addWidget(group);
    outer->addStretch(1);

    // Each call places its second widget after its first, so the pairs form one chain and must
    // stay in this order.
    setTabOrder(m_active, m_rate);
    setTabOrder(m_rate, m_position);
    setTabOrder(m_position, m_attitude);
    setTabOrder(m_attitude, m_timeAndStatus);
    setTabOrder(m_timeAndStatus, m_passive);

    for (QAbstractButton *button :
        std::initializer_list<QAbstractButton *> { m_active, m_passive, m_position, m_attitude,
            m_timeAndStatus }) {
        // clicked comes from a user's click or click(), not from setChecked(). That is why load()
        // updates the enabled states itself.
        connect(button, &QAbstractButton::clicked, this, [this] { updateEnabledStates(); });
    }
}

void SeptentrioSetupWidget::load(int, const Tvl::SurveyConfig::Devices::sDriverSettings *settings,
    const Tvl::SurveyConfig::SurveyConfiguration &)
{
    // Starts with the defaults, which stay in place when there are no settings or when fromMap()
    // finds a new device's map. Its result therefore needs no check.
    Tvl::Decode::SBFControlSetup setup;
    if (settings) {
        setup.fromMap(settings->detailedSettings);
    }
    (setup.passiveConnection ? m_passive : m_active)->setChecked(true);
    m_position->setChecked(setup.requestPosition);
    m_attitude->setChecked(setup.requestAttitude);
    m_timeAndStatus->setChecked(setup.requestTimeAndStatus);
    // For a rate that is not in the list findData() gives -1, which clears the selection. A stored
    // 7 is shown as blank, is saved by store() as 0, and SBFControl::interval() turns that into
    // "sec1".
    m_rate->setCurrentIndex(m_rate->findData(setup.outputRate));
    updateEnabledStates();
}

void SeptentrioSetupWidget::store(Tvl::SurveyConfig::Devices::sDriverSettings *settings)
{
    if (!settings) {
        return;
    }
    Tvl::Decode::SBFControlSetup setup;
    // The requests and the rate are saved in passive mode too, so they are still there when the
    // user goes back to active.
    setup.passiveConnection = m_passive->isChecked();
    setup.outputRate = m_rate->currentData().toInt();
    setup.requestPosition = m_position->isChecked();
    setup.requestAttitude = m_attitude->isChecked();
    setup.requestTimeAndStatus = m_timeAndStatus->isChecked();
    // A receiver asked for nothing would be of no use.
    if (!setup.requestPosition && !setup.requestAttitude && !setup.requestTimeAndStatus) {
        setup.requestPosition = true;
    }
    settings->detailedSettings = setup.toMap();
}

void SeptentrioSetupWidget::updateEnabledStates()
{
    const bool active = m_active->isChecked();
    for (QWidget *widget : std::initializer_list<QWidget *> {
             m_activeText, m_rateLabel, m_rate, m_position, m_attitude, m_timeAndStatus }) {
        // Only the enabled state changes; ticks and the chosen rate are kept while the controls
        // are disabled.
        widget->setEnabled(active);
    }
    m_passiveText->setEnabled(!active);
}
