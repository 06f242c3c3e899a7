/*
 * Builds the edit page of a target system and moves its values between a SystemTargets item and
 * the controls. setItem copies the item into m_system and fills the controls from that copy;
 * storeItem writes the controls back into the copy and then assigns the copy to the item. Edits
 * therefore stay on the page until storeItem runs. The constructor has to make the controls first,
 * since both directions use them.
 */
#include "surveyconfig/widgets/widgetTargets.h"

#include "surveyconfig/SurveyConfiguration.h"
#include "widgets/forms/QDoubleSpinBoxEx.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace Tvl::SurveyConfigWidgets {

using namespace SurveyConfig;

widgetTargets::widgetTargets(SurveyConfiguration *configuration, int pageFlags, QWidget *parent)
    : widgetBase(configuration, pageFlags, parent)
{
    setObjectName(QStringLiteral("widgetTargets"));
    auto *layout = new QVBoxLayout(this);
    const auto label = [](QWidget *parent, const char *name, const QString &text) {
        auto *caption = new QLabel(text, parent);
        caption->setObjectName(QLatin1String(name));
        return caption;
    };
    const QString locationTip
        = tr("Offset Location on Vehicle that represents the reference point of the scanner");

    auto *general = new QGroupBox(tr("Target System - General"), this);
    general->setObjectName(QStringLiteral("groupBox_2"));
    auto *generalGrid = new QGridLayout(general);
    m_edtName = new QLineEdit(general);
    m_edtName->setObjectName(QStringLiteral("edtName"));
    m_edtName->setToolTip(tr("Enter name of the system here"));
    m_lbUsed = label(general, "lbUsed", tr("State:"));
    m_cmbActive = new QComboBox(general);
    m_cmbActive->setObjectName(QStringLiteral("cmbActive"));
    m_spLatency = new Widgets::QDoubleSpinBoxEx(general);
    m_spLatency->setObjectName(QStringLiteral("spLatency"));
    // The box counts milliseconds, so its limits are 100 seconds either way and one decimal is a
    // tenth of a millisecond.
    m_spLatency->setRange(-100000.0, 100000.0);
    m_spLatency->setDecimals(1);
    m_spLatency->setToolTip(tr("Optionally apply a latency to the sysmtem data"));
    QLabel *nameLabel = label(general, "label_3", tr("Name:"));
    nameLabel->setMinimumWidth(143);
    generalGrid->addWidget(nameLabel, 0, 0);
    generalGrid->addWidget(m_edtName, 0, 1, 1, 2);
    generalGrid->addWidget(m_lbUsed, 1, 0);
    generalGrid->addWidget(m_cmbActive, 1, 1, 1, 2);
    generalGrid->addWidget(label(general, "label_9", tr("Latency:")), 2, 0);
    generalGrid->addWidget(m_spLatency, 2, 1);
    generalGrid->addWidget(label(general, "label_10", tr("[msec]")), 2, 2);
    generalGrid->setColumnStretch(1, 1);
    layout->addWidget(general);

    auto *setup = new QGroupBox(tr("Target System - Setup"), this);
    setup->setObjectName(QStringLiteral("groupBox"));
    auto *setupGrid = new QGridLayout(setup);
    m_cmbTargetType = new QComboBox(setup);
    m_cmbTargetType->setObjectName(QStringLiteral("cmbTargetType"));
    m_cmbTargetType->addItem(tr("AIS Targets"));
    m_cmbTargetType->setToolTip(locationTip);
    m_cmbLocation = new QComboBox(setup);
    m_cmbLocation->setObjectName(QStringLiteral("cmbLocation"));
    m_cmbLocation->setToolTip(locationTip);
    setupGrid->addWidget(label(setup, "label_7", tr("Target Type:")), 0, 0);
    setupGrid->addWidget(m_cmbTargetType, 0, 1);
    setupGrid->addWidget(label(setup, "lbOffsetLocation", tr("Offset Location:")), 1, 0);
    setupGrid->addWidget(m_cmbLocation, 1, 1);
    setupGrid->setColumnStretch(1, 1);
    layout->addWidget(setup);
    layout->addStretch();

    QWidget *order[] = { m_edtName, m_cmbActive, m_spLatency, m_cmbTargetType, m_cmbLocation };
    // Links each control to the one before it, so the five entries give four calls; starting at 1
    // keeps order[i - 1] inside the array.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    m_monitor.addWidget(this);
}

widgetTargets::~widgetTargets() = default;

QString widgetTargets::pageTitle()
{
    // Read from the edit field and not from m_system, so the title follows a name that is typed
    // but not yet stored.
    return m_edtName->text();
}

void widgetTargets::setItem(ConfigBase *item)
{
    // A null pointer or an item of another type fails the cast and leaves the page as it was.
    auto *system = dynamic_cast<SystemTargets *>(item);
    if (!system)
        return;
    m_system = *system;
    // Filling the controls must not count as an edit by the user, so the monitor is suspended
    // until the last one is set; an early return between the two calls would leave it suspended.
    m_monitor.setSuspended(true);
    fillKeptOffsetCombo(m_cmbLocation, m_system.getOffsetId());
    fillActiveCombo(m_lbUsed, m_cmbActive, m_system.getState());
    m_spLatency->setValue(m_system.getLatencyMs());
    m_edtName->setText(m_system.getName());
    m_monitor.setSuspended(false);
}

void widgetTargets::storeItem(ConfigBase *item)
{
    auto *system = dynamic_cast<SystemTargets *>(item);
    if (!system)
        return;
    // The box shows milliseconds while setLatency is given seconds, so 250.0 in the box stands for
    // 0.25.
    m_system.setLatency(keptSeconds(m_spLatency, m_system.getLatency()));
    m_system.setName(m_edtName->text());
    storeActiveCombo(&m_system, m_cmbActive);
    // A location no vehicle has any more stays stored until the user picks one.
    if (keptOffsetChoice(m_cmbLocation))
        m_system.setOffsetId(m_cmbLocation->currentData().toInt());
    *system = m_system;
}

} // namespace Tvl::SurveyConfigWidgets
