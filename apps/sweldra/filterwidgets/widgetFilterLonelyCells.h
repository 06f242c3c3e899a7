/*
 * A page built like one with settings, with a form object and the two transfer overrides.
 */
#pragma once

#include "filterwidgets/WidgetFilterBase.h"

#include <memory>

namespace Ui {
class widgetFilterLonelyCells;
}

namespace Tvl::Filter {

// The settings page of "Lonely Cells".
class widgetFilterLonelyCells : public WidgetFilterBase
{
    Q_OBJECT

public:
    explicit widgetFilterLonelyCells(QWidget *parent = nullptr);
    ~widgetFilterLonelyCells() override;

    void loadFromFilter(const FilterBase *filter) override;
    void storeToFilter(FilterBase *filter) override;

private:
    // Created in the constructor and freed with the page, which is the parent of the widgets.
    std::unique_ptr<Ui::widgetFilterLonelyCells> m_ui;
};

} // namespace Tvl::Filter
