/*
 * Builds the edit page of a time system and moves its values between a SystemTime item and the
 * controls by way of the copy m_system. setItem loads the copy and the controls, storeControls
 * reads the controls back into the copy, and storeItem assigns the copy to the item. A change
 * reported to onWidgetChanged updates the copy at once, while the item waits for storeItem.
 */
#include "surveyconfig/widgets/widgetTime.h"

#include "surveyconfig/SurveyConfiguration.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace Tvl::SurveyConfigWidgets {

using namespace SurveyConfig;

widgetTime::widgetTime(SurveyConfiguration *configuration, int pageFlags, QWidget *parent)
    : widgetBase(configuration, pageFlags, parent)
{
    setObjectName(QStringLiteral("widgetTime"));
    auto *layout = new QVBoxLayout(this);
    auto *group = new QGroupBox(tr("Time System  - General"), this);
    group->setObjectName(QStringLiteral("groupBox_3"));
    auto *grid = new QGridLayout(group);
    const auto label = [group](const char *name, const QString &text) {
        auto *caption = new QLabel(text, group);
        caption->setObjectName(QLatin1String(name));
        return caption;
    };
    m_edtName = new QLineEdit(group);
    m_edtName->setObjectName(QStringLiteral("edtName"));
    m_lbUsed = label("lbUsed", tr("State:"));
    m_cmbActive = new QComboBox(group);
    m_cmbActive->setObjectName(QStringLiteral("cmbActive"));
    m_cmbLocation = new QComboBox(group);
    m_cmbLocation->setObjectName(QStringLiteral("cmbLocation"));
    grid->addWidget(label("label_3", tr("Name:")), 0, 0);
    grid->addWidget(m_edtName, 0, 1);
    grid->addWidget(m_lbUsed, 1, 0);
    grid->addWidget(m_cmbActive, 1, 1);
    grid->addWidget(label("label_6", tr("Offset Location:")), 2, 0);
    grid->addWidget(m_cmbLocation, 2, 1);
    grid->setColumnStretch(1, 1);
    layout->addWidget(group);
    layout->addStretch();
    m_monitor.addWidget(this);
}

widgetTime::~widgetTime() = default;

QString widgetTime::pageTitle()
{
    return m_edtName->text();
}

void widgetTime::setItem(ConfigBase *item)
{
    auto *system = dynamic_cast<SystemTime *>(item);
    if (!system)
        return;
    m_system = *system;
    // onWidgetChanged writes the controls into m_system, so a change reported halfway through this
    // fill would put the previous system's name, still in m_edtName, over the one just copied.
    // Suspending the monitor prevents that, and so the name can be filled last.
    m_monitor.setSuspended(true);
    fillActiveCombo(m_lbUsed, m_cmbActive, m_system.getState());
    fillKeptOffsetCombo(m_cmbLocation, m_system.getOffsetId());
    m_edtName->setText(m_system.getName());
    m_monitor.setSuspended(false);
}

void widgetTime::storeControls()
{
    if (keptOffsetChoice(m_cmbLocation))
        m_system.setOffsetId(m_cmbLocation->currentData().toInt());
    m_system.setName(m_edtName->text());
    storeActiveCombo(&m_system, m_cmbActive);
}

void widgetTime::storeItem(ConfigBase *item)
{
    auto *system = dynamic_cast<SystemTime *>(item);
    if (!system)
        return;
    storeControls();
    *system = m_system;
}

void widgetTime::onWidgetChanged(QWidget *)
{
    {
        // The blocker keeps the monitor silent during the store and ends with the inner scope,
        // before onModified is sent; by then m_system already holds the new values.
        const QSignalBlocker blocker(&m_monitor);
        storeControls();
    }
    emit onModified();
}

} // namespace Tvl::SurveyConfigWidgets
