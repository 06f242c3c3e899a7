/*
 * A form page whose two overrides move settings between a filter and the widgets.
 */
#pragma once

#include "filterwidgets/WidgetFilterBase.h"

#include <memory>

namespace Ui {
class widgetFilterRefraction;
}

namespace Tvl::Filter {

// The settings page of "Refraction Correction".
class widgetFilterRefraction : public WidgetFilterBase
{
    Q_OBJECT

public:
    explicit widgetFilterRefraction(QWidget *parent = nullptr);
    ~widgetFilterRefraction() override;

    void loadFromFilter(const FilterBase *filter) override;
    void storeToFilter(FilterBase *filter) override;

private:
    // The page owns this object; the widgets it points to are deleted as the page's children.
    std::unique_ptr<Ui::widgetFilterRefraction> m_ui;
};

} // namespace Tvl::Filter
