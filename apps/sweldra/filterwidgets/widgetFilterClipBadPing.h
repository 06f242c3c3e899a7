/*
 * Declares a page for one number, so it needs only the load and store overrides.
 */
#pragma once

#include "filterwidgets/WidgetFilterBase.h"

#include <memory>

namespace Ui {
class widgetFilterClipBadPing;
}

namespace Tvl::Filter {

// The settings page of "Clip Bad Ping".
class widgetFilterClipBadPing : public WidgetFilterBase
{
    Q_OBJECT

public:
    explicit widgetFilterClipBadPing(QWidget *parent = nullptr);
    ~widgetFilterClipBadPing() override;

    void loadFromFilter(const FilterBase *filter) override;
    void storeToFilter(FilterBase *filter) override;

private:
    // Freed with the page. The form type is incomplete in this header, so the destructor is
    // defined in the .cpp.
    std::unique_ptr<Ui::widgetFilterClipBadPing> m_ui;
};

} // namespace Tvl::Filter
