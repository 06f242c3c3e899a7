/*
 * A form page that passes settings from a filter to the widgets and back.
 */
#pragma once

#include "filterwidgets/WidgetFilterBase.h"

#include <memory>

namespace Ui {
class widgetFilterStDev;
}

namespace Tvl::Filter {

// The settings page of "95% Conf. Level".
class widgetFilterStDev : public WidgetFilterBase
{
    Q_OBJECT

public:
    explicit widgetFilterStDev(QWidget *parent = nullptr);
    ~widgetFilterStDev() override;

    void loadFromFilter(const FilterBase *filter) override;
    void storeToFilter(FilterBase *filter) override;

private:
    // Deleted in the .cpp, since the class it points to is incomplete here.
    std::unique_ptr<Ui::widgetFilterStDev> m_ui;
};

} // namespace Tvl::Filter
