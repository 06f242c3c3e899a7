/*
 * Copies a voxel reduction filter's minimum count and its horizontal and vertical voxel sizes
 * between the filter and the page's spin boxes. Loading and storing are mirror images, so a
 * setting added to one must be added to the other.
 */
#include "filterwidgets/widgetFilterVoxelReducer.h"

#include "filter/filters/FilterVoxelReducer.h"

#include "ui_widgetFilterVoxelReducer.h"

namespace Tvl::Filter {

widgetFilterVoxelReducer::widgetFilterVoxelReducer(QWidget *parent)
    : WidgetFilterBase(parent)
    , m_ui(std::make_unique<Ui::widgetFilterVoxelReducer>())
{
    m_ui->setupUi(this);
}

widgetFilterVoxelReducer::~widgetFilterVoxelReducer() = default;

void widgetFilterVoxelReducer::loadFromFilter(const FilterBase *filter)
{
    // static_cast checks nothing at run time: the filter must really be a FilterVoxelReducer.
    const auto *f = static_cast<const FilterVoxelReducer *>(filter);
    m_ui->spMinHitCount->setValue(f->minCellCount);
    m_ui->spHorVoxelSize->setValue(f->voxelSizeH);
    m_ui->spVerVoxelSize->setValue(f->voxelSizeV);
}

void widgetFilterVoxelReducer::storeToFilter(FilterBase *filter)
{
    auto *f = static_cast<FilterVoxelReducer *>(filter);
    f->minCellCount = m_ui->spMinHitCount->value();
    f->voxelSizeH = m_ui->spHorVoxelSize->value();
    f->voxelSizeV = m_ui->spVerVoxelSize->value();
}

} // namespace Tvl::Filter
