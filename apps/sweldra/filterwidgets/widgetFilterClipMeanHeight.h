/*
 * Declares a page for a threshold and a neighbour count, neither of which affects the other's
 * controls.
 */
#pragma once

#include "filterwidgets/WidgetFilterBase.h"

#include <memory>

namespace Ui {
class widgetFilterClipMeanHeight;
}

namespace Tvl::Filter {

// The settings page of "Clip Mean Height".
class widgetFilterClipMeanHeight : public WidgetFilterBase
{
    Q_OBJECT

public:
    explicit widgetFilterClipMeanHeight(QWidget *parent = nullptr);
    ~widgetFilterClipMeanHeight() override;

    void loadFromFilter(const FilterBase *filter) override;
    void storeToFilter(FilterBase *filter) override;

private:
    // The form type is only declared above, so its deletion must be compiled in the .cpp.
    std::unique_ptr<Ui::widgetFilterClipMeanHeight> m_ui;
};

} // namespace Tvl::Filter
