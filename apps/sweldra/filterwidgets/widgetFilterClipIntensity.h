#pragma once

#include "filterwidgets/WidgetFilterBase.h"

#include <memory>

namespace Ui {
class widgetFilterClipIntensity;
}

namespace Tvl::Filter {

// The settings page of "Clip Intensity".
class widgetFilterClipIntensity : public WidgetFilterBase
{
    Q_OBJECT

public:
    explicit widgetFilterClipIntensity(QWidget *parent = nullptr);
    ~widgetFilterClipIntensity() override;

    void loadFromFilter(const FilterBase *filter) override;
    void storeToFilter(FilterBase *filter) override;

private slots:
    // The absolute range or the relative band, by the mode.
    void enableControls();

private:
    std::unique_ptr<Ui::widgetFilterClipIntensity> m_ui;
};

} // namespace Tvl::Filter
