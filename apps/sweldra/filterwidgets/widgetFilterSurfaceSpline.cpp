/*
 * Edits which points are used, the bottom roughness and the gate, which is either a fixed number
 * or comes from a survey standard. Two radio buttons choose the gate's source and enable only its
 * widget. Both the standard and the fixed number are loaded and stored in either mode, so the
 * unused one is not lost.
 */
#include "filterwidgets/widgetFilterSurfaceSpline.h"

#include "filter/filters/FilterSurfaceSpline.h"
#include "filterwidgets/ComboSelection.h"
#include "math/SurveyStandards.h"

#include "ui_widgetFilterSurfaceSpline.h"

namespace Tvl::Filter {

widgetFilterSurfaceSpline::widgetFilterSurfaceSpline(QWidget *parent)
    : WidgetFilterBase(parent)
    , m_ui(std::make_unique<Ui::widgetFilterSurfaceSpline>())
{
    m_ui->setupUi(this);
    m_ui->cmbMode->addItem(tr("Cell Centers (fast)"), true);
    m_ui->cmbMode->addItem(tr("All Points (slow)"), false);
    // The smoothing value is the item data, and its label comes from the filter class.
    for (int smoothing : { 500, 70, 40, 15, 1 })
        m_ui->cmbBottom->addItem(FilterSurfaceSpline::roughnessName(smoothing), smoothing);
    // The unsigned id is held as int, the type storeToFilter reads back.
    for (unsigned int id : Math::surveyStandardIds(false))
        m_ui->cmbStandard->addItem(QString::fromStdString(Math::surveyStandardName(id)), int(id));
    connect(m_ui->rbGate, &QRadioButton::clicked, this, &widgetFilterSurfaceSpline::EnableControls);
    connect(
        m_ui->rbStandard, &QRadioButton::clicked, this, &widgetFilterSurfaceSpline::EnableControls);
    EnableControls();
}

widgetFilterSurfaceSpline::~widgetFilterSurfaceSpline() = default;

void widgetFilterSurfaceSpline::loadFromFilter(const FilterBase *filter)
{
    const auto *f = static_cast<const FilterSurfaceSpline *>(filter);
    selectByData(m_ui->cmbMode, f->useOnlyCellCentres);
    selectByData(m_ui->cmbBottom, f->smoothing);
    selectByData(m_ui->cmbStandard, f->standard);
    // A gate mode other than these two leaves the buttons as they are.
    if (f->gateMode == FilterSurfaceSpline::GateFromStandard)
        m_ui->rbStandard->setChecked(true);
    else if (f->gateMode == FilterSurfaceSpline::FixedGate)
        m_ui->rbGate->setChecked(true);
    m_ui->spGate->setValue(f->fixedGate);
    // Calling setChecked() does not emit clicked, so the enabled states are refreshed here.
    EnableControls();
}

void widgetFilterSurfaceSpline::storeToFilter(FilterBase *filter)
{
    auto *f = static_cast<FilterSurfaceSpline *>(filter);
    f->useOnlyCellCentres = m_ui->cmbMode->currentData().toBool();
    f->smoothing = m_ui->cmbBottom->currentData().toInt();
    f->standard = m_ui->cmbStandard->currentData().toInt();
    f->fixedGate = m_ui->spGate->value();
    // With neither button checked the fixed gate is stored.
    f->gateMode = m_ui->rbStandard->isChecked() ? FilterSurfaceSpline::GateFromStandard
                                                : FilterSurfaceSpline::FixedGate;
}

void widgetFilterSurfaceSpline::EnableControls()
{
    m_ui->cmbStandard->setEnabled(m_ui->rbStandard->isChecked());
    m_ui->spGate->setEnabled(m_ui->rbGate->isChecked());
}

} // namespace Tvl::Filter
