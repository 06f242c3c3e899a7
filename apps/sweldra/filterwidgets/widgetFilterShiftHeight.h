/*
 * A small form page that reads its filter on load and changes it on store.
 */
#pragma once

#include "filterwidgets/WidgetFilterBase.h"

#include <memory>

namespace Ui {
class widgetFilterShiftHeight;
}

namespace Tvl::Filter {

// The settings page of "Shift Height".
class widgetFilterShiftHeight : public WidgetFilterBase
{
    Q_OBJECT

public:
    explicit widgetFilterShiftHeight(QWidget *parent = nullptr);
    // Kept out of line, as the form class is only forward-declared above.
    ~widgetFilterShiftHeight() override;

    void loadFromFilter(const FilterBase *filter) override;
    void storeToFilter(FilterBase *filter) override;

private:
    std::unique_ptr<Ui::widgetFilterShiftHeight> m_ui;
};

} // namespace Tvl::Filter
