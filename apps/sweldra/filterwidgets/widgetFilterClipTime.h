/*
 * A page around one form object, with one override to show a filter and one to update it.
 */
#pragma once

#include "filterwidgets/WidgetFilterBase.h"

#include <memory>

namespace Ui {
class widgetFilterClipTime;
}

namespace Tvl::Filter {

// The settings page of "Clip Time".
class widgetFilterClipTime : public WidgetFilterBase
{
    Q_OBJECT

public:
    explicit widgetFilterClipTime(QWidget *parent = nullptr);
    // Must be defined where the Ui class is complete, because unique_ptr deletes it there.
    ~widgetFilterClipTime() override;

    void loadFromFilter(const FilterBase *filter) override;
    void storeToFilter(FilterBase *filter) override;

private:
    std::unique_ptr<Ui::widgetFilterClipTime> m_ui;
};

} // namespace Tvl::Filter
