/*
 * Declares the page that edits a low hit count filter through one spin box.
 */
#pragma once

#include "filterwidgets/WidgetFilterBase.h"

#include <memory>

namespace Ui {
class widgetLowHitCount;
}

namespace Tvl::Filter {

// The settings page of "Low Hit Count".
class widgetLowHitCount : public WidgetFilterBase
{
    Q_OBJECT

public:
    explicit widgetLowHitCount(QWidget *parent = nullptr);
    ~widgetLowHitCount() override;

    void loadFromFilter(const FilterBase *filter) override;
    void storeToFilter(FilterBase *filter) override;

private:
    // Destroyed in the .cpp, where the Ui type is complete.
    std::unique_ptr<Ui::widgetLowHitCount> m_ui;
};

} // namespace Tvl::Filter
