/*
 * Declares a page with two plain values and no dependent controls, hence no slots.
 */
#pragma once

#include "filterwidgets/WidgetFilterBase.h"

#include <memory>

namespace Ui {
class widgetAreaStatOutlierReject;
}

namespace Tvl::Filter {

// The settings page of "Area Outlier".
class widgetAreaStatOutlierReject : public WidgetFilterBase
{
    Q_OBJECT

public:
    explicit widgetAreaStatOutlierReject(QWidget *parent = nullptr);
    ~widgetAreaStatOutlierReject() override;

    void loadFromFilter(const FilterBase *filter) override;
    void storeToFilter(FilterBase *filter) override;

private:
    // Owns the form object. Its type is only declared here, which is why the destructor body sits
    // in the .cpp.
    std::unique_ptr<Ui::widgetAreaStatOutlierReject> m_ui;
};

} // namespace Tvl::Filter
