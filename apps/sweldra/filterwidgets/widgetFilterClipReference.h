/*
 * A form page that fills its widgets from a filter and writes them back on request.
 */
#pragma once

#include "filterwidgets/WidgetFilterBase.h"

#include <memory>

namespace Ui {
class widgetFilterClipReference;
}

namespace Tvl::Filter {

// The settings page of "Clip Grid Reference".
class widgetFilterClipReference : public WidgetFilterBase
{
    Q_OBJECT

public:
    explicit widgetFilterClipReference(QWidget *parent = nullptr);
    ~widgetFilterClipReference() override;

    void loadFromFilter(const FilterBase *filter) override;
    void storeToFilter(FilterBase *filter) override;

private:
    // Holds the pointers to the widgets; the widgets themselves are children of the page.
    std::unique_ptr<Ui::widgetFilterClipReference> m_ui;
};

} // namespace Tvl::Filter
