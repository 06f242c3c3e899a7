#pragma once

#include "filterwidgets/WidgetFilterBase.h"

#include <memory>

namespace Ui {
class widgetFilterClipQuality;
}

namespace Tvl::Filter {

// The settings page of "Clip Quality".
class widgetFilterClipQuality : public WidgetFilterBase
{
    Q_OBJECT

public:
    explicit widgetFilterClipQuality(QWidget *parent = nullptr);
    ~widgetFilterClipQuality() override;

    void loadFromFilter(const FilterBase *filter) override;
    void storeToFilter(FilterBase *filter) override;

private slots:
    // The range or the list, by the mode.
    void enableControls();

private:
    std::unique_ptr<Ui::widgetFilterClipQuality> m_ui;
};

} // namespace Tvl::Filter
