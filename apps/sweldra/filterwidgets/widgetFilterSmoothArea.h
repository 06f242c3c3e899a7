/*
 * A form page that shows a filter's settings and writes the edited ones back.
 */
#pragma once

#include "filterwidgets/WidgetFilterBase.h"

#include <memory>

namespace Ui {
class widgetFilterSmoothArea;
}

namespace Tvl::Filter {

// The settings page of "Smooth Area".
class widgetFilterSmoothArea : public WidgetFilterBase
{
    Q_OBJECT

public:
    explicit widgetFilterSmoothArea(QWidget *parent = nullptr);
    // Needs the complete Ui class, so its body cannot stand in this header.
    ~widgetFilterSmoothArea() override;

    void loadFromFilter(const FilterBase *filter) override;
    void storeToFilter(FilterBase *filter) override;

private:
    std::unique_ptr<Ui::widgetFilterSmoothArea> m_ui;
};

} // namespace Tvl::Filter
