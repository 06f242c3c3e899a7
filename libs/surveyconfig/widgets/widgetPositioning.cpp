/*
 * Builds the page of a positioning system: name, state, offset location, latency and the kind of
 * coordinates it delivers. setItem copies the system into m_system and shows it while m_monitor is
 * suspended; storeItem puts the controls' values into that copy and assigns it back whole.
 * Properties without a control here therefore return as they were loaded, which requires setItem
 * to have run on the same system before storeItem.
 */
#include "surveyconfig/widgets/widgetPositioning.h"

#include "surveyconfig/SurveyConfiguration.h"
#include "widgets/forms/QDoubleSpinBoxEx.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace Tvl::SurveyConfigWidgets {

using namespace SurveyConfig;

widgetPositioning::widgetPositioning(SurveyConfiguration *configuration, int pageFlags, QWidget *parent)
    : widgetBase(configuration, pageFlags, parent)
{
    setObjectName(QStringLiteral("widgetPositioning"));
    auto *layout = new QVBoxLayout(this);
    auto *general = new QGroupBox(tr("Positioning System  - General"), this);
    general->setObjectName(QStringLiteral("gbGeneral"));
    auto *grid = new QGridLayout(general);
    // Returns the caption so that the caller can place it in the grid, or keep it as with
    // m_lbUsed, which setItem hands to fillActiveCombo.
    const auto label = [general](const char *name, const QString &text) {
        auto *caption = new QLabel(text, general);
        caption->setObjectName(QLatin1String(name));
        return caption;
    };
    m_edtName = new QLineEdit(general);
    m_edtName->setObjectName(QStringLiteral("edtName"));
    m_lbUsed = label("lbUsed", tr("State:"));
    m_cmbActive = new QComboBox(general);
    m_cmbActive->setObjectName(QStringLiteral("cmbActive"));
    m_cmbLocation = new QComboBox(general);
    m_cmbLocation->setObjectName(QStringLiteral("cmbLocation"));
    m_spLatency = new Widgets::QDoubleSpinBoxEx(general);
    m_spLatency->setObjectName(QStringLiteral("spLatency"));
    // The limits are in milliseconds, which allows ten seconds either way in steps no finer than
    // 0.1 ms.
    m_spLatency->setRange(-10000.0, 10000.0);
    m_spLatency->setDecimals(1);
    grid->addWidget(label("label_3", tr("Name:")), 0, 0);
    grid->addWidget(m_edtName, 0, 1, 1, 2);
    grid->addWidget(m_lbUsed, 1, 0);
    grid->addWidget(m_cmbActive, 1, 1, 1, 2);
    grid->addWidget(label("label_6", tr("Offset Location:")), 2, 0);
    grid->addWidget(m_cmbLocation, 2, 1, 1, 2);
    grid->addWidget(label("label_4", tr("Latency:")), 3, 0);
    grid->addWidget(m_spLatency, 3, 1);
    grid->addWidget(label("label_5", tr("[msec]")), 3, 2);
    grid->setColumnStretch(1, 1);
    layout->addWidget(general);

    auto *details = new QGroupBox(tr("Position Type"), this);
    details->setObjectName(QStringLiteral("gpDetails"));
    auto *detailsLayout = new QVBoxLayout(details);
    m_rbLatLonPos = new QRadioButton(tr("Geographical coordinates on WGS-84/ETRS-89"), details);
    m_rbLatLonPos->setObjectName(QStringLiteral("rbLatLonPos"));
    // Radio buttons with the same parent exclude each other, so checking one clears the other.
    // setItem relies on this and checks just the button it needs.
    m_rbLatLonPos->setChecked(true);
    m_rbGridPos = new QRadioButton(tr("Grid coordinates on Survey Datum"), details);
    m_rbGridPos->setObjectName(QStringLiteral("rbGridPos"));
    detailsLayout->addWidget(m_rbLatLonPos);
    detailsLayout->addWidget(m_rbGridPos);
    layout->addWidget(details);
    m_lbError = new QLabel(QStringLiteral("lbError"), this);
    m_lbError->setObjectName(QStringLiteral("lbError"));
    m_lbError->setIndent(15);
    layout->addWidget(m_lbError);
    layout->addStretch();

    m_monitor.addWidget(this);
    // Disabling a button stops the user but not setChecked, so setItem can still show the loaded
    // choice.
    if (isRestricted()) {
        m_rbLatLonPos->setEnabled(false);
        m_rbGridPos->setEnabled(false);
    }
}

widgetPositioning::~widgetPositioning() = default;

QString widgetPositioning::pageTitle()
{
    // The title is the name as typed in the box, even before it is stored.
    return m_edtName->text();
}

void widgetPositioning::setItem(ConfigBase *item)
{
    auto *system = dynamic_cast<SystemPositioning *>(item);
    // A null item or one of another type ends here, before the copy or the monitor is touched.
    if (!system)
        return;
    m_system = *system;
    // Filling the controls is not an edit by the user. The monitor stays suspended until the last
    // control is set, so a return added in between would have to resume it first.
    m_monitor.setSuspended(true);
    fillActiveCombo(m_lbUsed, m_cmbActive, m_system.getState());
    fillKeptOffsetCombo(m_cmbLocation, m_system.getOffsetId());
    m_spLatency->setValue(m_system.getLatencyMs());
    m_edtName->setText(m_system.getName());
    m_loadedMode = m_system.getCoordinateMode();
    // A mode other than CoordinatesGrid is shown as geographical.
    if (m_loadedMode == SystemPositioning::CoordinatesGrid)
        m_rbGridPos->setChecked(true);
    else
        m_rbLatLonPos->setChecked(true);
    const auto answer = [](bool yes) { return yes ? tr("Yes") : tr("NO"); };
    // These two abilities are only reported, for example as Yes for error statistics and NO for
    // differential age; storeItem reads nothing back from the label.
    m_lbError->setText(tr("Note: Supports Error Statistics:") + answer(m_system.isErrorObservationEnabled())
        + QStringLiteral(", ") + tr("Differential Age:") + answer(m_system.isDiffAgeEnabled()));
    m_monitor.setSuspended(false);
}

void widgetPositioning::storeItem(ConfigBase *item)
{
    auto *system = dynamic_cast<SystemPositioning *>(item);
    if (!system)
        return;
    m_system.setName(m_edtName->text());
    storeActiveCombo(&m_system, m_cmbActive);
    // The combo box's id is taken over only when keptOffsetChoice agrees; otherwise the offset id
    // that came with the copy remains.
    if (keptOffsetChoice(m_cmbLocation))
        m_system.setOffsetId(m_cmbLocation->currentData().toInt());
    // The box shows one decimal, so a latency of 12.34 ms reads 12.3 there. keptSeconds gets the
    // stored latency along with the box, and its result goes to setLatency.
    m_system.setLatency(keptSeconds(m_spLatency, m_system.getLatency()));
    // Grid coordinates keep their own unit code (metres, say) until the choice changes.
    const int mode = m_rbGridPos->isChecked() ? SystemPositioning::CoordinatesGrid
                                               : SystemPositioning::CoordinatesGeographic;
    if (mode != m_loadedMode)
        m_system.setCoordinateMode(mode);
    *system = m_system;
}

} // namespace Tvl::SurveyConfigWidgets
