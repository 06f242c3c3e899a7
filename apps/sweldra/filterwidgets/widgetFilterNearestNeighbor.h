/*
 * A form page that carries settings from a filter to its widgets and back.
 */
#pragma once

#include "filterwidgets/WidgetFilterBase.h"

#include <memory>

namespace Ui {
class widgetFilterNearestNeighbor;
}

namespace Tvl::Filter {

// The settings page of "Slope Filter".
class widgetFilterNearestNeighbor : public WidgetFilterBase
{
    Q_OBJECT

public:
    explicit widgetFilterNearestNeighbor(QWidget *parent = nullptr);
    // Defined in the .cpp, where the form class is known in full and can be deleted.
    ~widgetFilterNearestNeighbor() override;

    void loadFromFilter(const FilterBase *filter) override;
    void storeToFilter(FilterBase *filter) override;

private:
    std::unique_ptr<Ui::widgetFilterNearestNeighbor> m_ui;
};

} // namespace Tvl::Filter
