#pragma once

#include "filterwidgets/WidgetFilterBase.h"

#include <memory>

namespace Ui {
class widgetFilterClipPing;
}

namespace Tvl::Filter {

// The settings page of "Basic Ping Blocking".
class widgetFilterClipPing : public WidgetFilterBase
{
    Q_OBJECT

public:
    explicit widgetFilterClipPing(QWidget *parent = nullptr);
    ~widgetFilterClipPing() override;

    void loadFromFilter(const FilterBase *filter) override;
    void storeToFilter(FilterBase *filter) override;

private slots:
    // A window's limits only while it is switched on.
    void EnableControls();

private:
    std::unique_ptr<Ui::widgetFilterClipPing> m_ui;
};

} // namespace Tvl::Filter
