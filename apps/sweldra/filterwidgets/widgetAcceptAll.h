/*
 * Declares a page that edits one FilterAcceptAll, with the ping height option chosen at
 * construction.
 */
#pragma once

#include "filterwidgets/WidgetFilterBase.h"

#include <memory>

namespace Ui {
class widgetAcceptAll;
}

namespace Tvl::Filter {

// The settings page of "Reset Modifications".
class widgetAcceptAll : public WidgetFilterBase
{
    Q_OBJECT

public:
    widgetAcceptAll(bool showPingHeight, QWidget *parent = nullptr);
    ~widgetAcceptAll() override;

    void loadFromFilter(const FilterBase *filter) override;
    void storeToFilter(FilterBase *filter) override;

private:
    // Ui::widgetAcceptAll is incomplete here, so the destructor must be defined in the .cpp, where
    // the type is complete.
    std::unique_ptr<Ui::widgetAcceptAll> m_ui;
};

} // namespace Tvl::Filter
