#pragma once

#include "filterwidgets/WidgetFilterBase.h"

#include <memory>

namespace Ui {
class widgetFilterReducePing;
}

namespace Tvl::Filter {

// The settings page of "Reducer (Ping Based)".
class widgetFilterReducePing : public WidgetFilterBase
{
    Q_OBJECT

public:
    explicit widgetFilterReducePing(QWidget *parent = nullptr);
    ~widgetFilterReducePing() override;

    void loadFromFilter(const FilterBase *filter) override;
    void storeToFilter(FilterBase *filter) override;

private slots:
    // Enables and formats the interval rows by their modes.
    void updatePingControls();
    void updateBeamControls();

private:
    std::unique_ptr<Ui::widgetFilterReducePing> m_ui;
};

} // namespace Tvl::Filter
