/*
 * Declares the page that shows a voxel reduction filter's values and writes the edited ones back.
 */
#pragma once

#include "filterwidgets/WidgetFilterBase.h"

#include <memory>

namespace Ui {
class widgetFilterVoxelReducer;
}

namespace Tvl::Filter {

// The settings page of "Voxel Reduction".
class widgetFilterVoxelReducer : public WidgetFilterBase
{
    Q_OBJECT

public:
    explicit widgetFilterVoxelReducer(QWidget *parent = nullptr);
    ~widgetFilterVoxelReducer() override;

    void loadFromFilter(const FilterBase *filter) override;
    void storeToFilter(FilterBase *filter) override;

private:
    // Ui type is incomplete here, so the destructor is defined in the .cpp.
    std::unique_ptr<Ui::widgetFilterVoxelReducer> m_ui;
};

} // namespace Tvl::Filter
