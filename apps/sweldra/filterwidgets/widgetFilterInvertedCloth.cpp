/*
 * Fills three combos with choices and moves the cloth settings between filter and form. The slope
 * and resolution widgets are hidden: loading still selects their entries, but storing writes only
 * the scene type, the clip value and the iteration limit.
 */
#include "filterwidgets/widgetFilterInvertedCloth.h"

#include "filter/filters/FilterInvertedCloth.h"
#include "filterwidgets/ComboSelection.h"

#include "ui_widgetFilterInvertedCloth.h"

namespace Tvl::Filter {

widgetFilterInvertedCloth::widgetFilterInvertedCloth(QWidget *parent)
    : WidgetFilterBase(parent)
    , m_ui(std::make_unique<Ui::widgetFilterInvertedCloth>())
{
    m_ui->setupUi(this);
    // The enum values are held as int, matching the toInt() in storeToFilter.
    m_ui->cmbSceneType->addItem(tr("Steep Slope"), int(FilterInvertedCloth::SteepSlope));
    m_ui->cmbSceneType->addItem(tr("Relief"), int(FilterInvertedCloth::Relief));
    m_ui->cmbSceneType->addItem(tr("Flat"), int(FilterInvertedCloth::Flat));
    m_ui->cmbSlope->addItem(tr("Used"), true);
    m_ui->cmbSlope->addItem(tr("NOT Used"), false);
    // A resolution of 0.0 stands for the grid cell size itself, and multiples are held as negative
    // numbers: 2x carries -2.0 and 10x carries -10.0.
    m_ui->cmbResolution->addItem(tr("Same as Grid Cell Size"), 0.0);
    for (int factor : { 2, 3, 4, 5, 10 })
        m_ui->cmbResolution->addItem(tr("%1x Grid Cell Size").arg(factor), double(-factor));
    // Slope processing and cloth resolution keep their defaults or the definition file's.
    for (QWidget *w : std::initializer_list<QWidget *> {
             m_ui->lbSlope, m_ui->cmbSlope, m_ui->lbResolution, m_ui->cmbResolution })
        w->hide();
}

widgetFilterInvertedCloth::~widgetFilterInvertedCloth() = default;

void widgetFilterInvertedCloth::loadFromFilter(const FilterBase *filter)
{
    const auto *f = static_cast<const FilterInvertedCloth *>(filter);
    selectByData(m_ui->cmbSceneType, f->sceneType);
    selectByData(m_ui->cmbSlope, f->useSlopeProcessing);
    m_ui->spClip->setValue(f->clipThreshold);
    m_ui->spMaxIterations->setValue(f->maxIterations);
    selectByData(m_ui->cmbResolution, f->clothResolution);
}

void widgetFilterInvertedCloth::storeToFilter(FilterBase *filter)
{
    auto *f = static_cast<FilterInvertedCloth *>(filter);
    // The slope and resolution fields are not written, so the values already in the filter survive
    // a store.
    f->sceneType = m_ui->cmbSceneType->currentData().toInt();
    f->clipThreshold = m_ui->spClip->value();
    f->maxIterations = m_ui->spMaxIterations->value();
}

} // namespace Tvl::Filter
