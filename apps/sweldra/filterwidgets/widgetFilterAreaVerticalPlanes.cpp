/*
 * Edits the tilt angle, thickness and actions of a vertical plane filter. Points inside the plane
 * and points behind it have separate settings, each with a reject flag, a reclassify flag and a
 * target class. The class lists follow the reclassify boxes, after loading as well as after a
 * click.
 */
#include "filterwidgets/widgetFilterAreaVerticalPlanes.h"

#include "filter/filters/FilterAreaVerticalPlanes.h"
#include "filterwidgets/ComboSelection.h"
#include "surveyconfig/widgets/ClassLists.h"

#include "ui_widgetFilterAreaVerticalPlanes.h"

namespace Tvl::Filter {

widgetFilterAreaVerticalPlanes::widgetFilterAreaVerticalPlanes(QWidget *parent)
    : WidgetFilterBase(parent)
    , m_ui(std::make_unique<Ui::widgetFilterAreaVerticalPlanes>())
{
    m_ui->setupUi(this);
    // The minimum height is fixed for filters made here.
    m_ui->lblMinHeight->hide();
    // Hidden but still in use: loading fills this spin box and storing reads it.
    m_ui->spMinimumHeight->hide();
    SurveyConfigWidgets::fillClassComboBox(m_ui->cmbClassInside);
    SurveyConfigWidgets::fillClassComboBox(m_ui->cmbClassBehind);
    // Only the reclassify boxes need a slot, as the reject boxes have no dependent control.
    connect(m_ui->cbChangeClassInside, &QCheckBox::clicked, this,
        &widgetFilterAreaVerticalPlanes::enableClassLists);
    connect(m_ui->cbChangeClassBehind, &QCheckBox::clicked, this,
        &widgetFilterAreaVerticalPlanes::enableClassLists);
    enableClassLists();
}

widgetFilterAreaVerticalPlanes::~widgetFilterAreaVerticalPlanes() = default;

void widgetFilterAreaVerticalPlanes::loadFromFilter(const FilterBase *filter)
{
    const auto *f = static_cast<const FilterAreaVerticalPlanes *>(filter);
    m_ui->spVerticalTiltAngle->setValue(f->verticalAngle);
    m_ui->spPlaneThickness->setValue(f->thickness);
    // Without this line, storing would replace the filter's own minimum height with whatever the
    // hidden spin box held.
    m_ui->spMinimumHeight->setValue(f->minimumHeight);
    m_ui->cbRemoveInside->setChecked(f->rejectInside);
    m_ui->cbChangeClassInside->setChecked(f->classifyInside);
    m_ui->cbRemoveBehind->setChecked(f->rejectBehind);
    m_ui->cbChangeClassBehind->setChecked(f->classifyBehind);
    selectByData(m_ui->cmbClassInside, f->classInside);
    selectByData(m_ui->cmbClassBehind, f->classBehind);
    // setChecked does not emit clicked, so the lists would otherwise keep the state of the
    // previous filter.
    enableClassLists();
}

void widgetFilterAreaVerticalPlanes::storeToFilter(FilterBase *filter)
{
    auto *f = static_cast<FilterAreaVerticalPlanes *>(filter);
    f->verticalAngle = m_ui->spVerticalTiltAngle->value();
    f->thickness = m_ui->spPlaneThickness->value();
    f->minimumHeight = m_ui->spMinimumHeight->value();
    f->rejectInside = m_ui->cbRemoveInside->isChecked();
    f->classifyInside = m_ui->cbChangeClassInside->isChecked();
    // The class is stored even when classifyInside is false; the flag, not the class value, says
    // whether it applies. The same holds for the class behind.
    f->classInside = m_ui->cmbClassInside->currentData().toInt();
    f->rejectBehind = m_ui->cbRemoveBehind->isChecked();
    f->classifyBehind = m_ui->cbChangeClassBehind->isChecked();
    f->classBehind = m_ui->cmbClassBehind->currentData().toInt();
}

void widgetFilterAreaVerticalPlanes::enableClassLists()
{
    m_ui->cmbClassInside->setEnabled(m_ui->cbChangeClassInside->isChecked());
    m_ui->cmbClassBehind->setEnabled(m_ui->cbChangeClassBehind->isChecked());
}

} // namespace Tvl::Filter
