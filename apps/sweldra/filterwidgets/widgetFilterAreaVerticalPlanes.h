#pragma once

#include "filterwidgets/WidgetFilterBase.h"

#include <memory>

namespace Ui {
class widgetFilterAreaVerticalPlanes;
}

namespace Tvl::Filter {

// The settings page of "Vertical Plane".
class widgetFilterAreaVerticalPlanes : public WidgetFilterBase
{
    Q_OBJECT

public:
    explicit widgetFilterAreaVerticalPlanes(QWidget *parent = nullptr);
    ~widgetFilterAreaVerticalPlanes() override;

    void loadFromFilter(const FilterBase *filter) override;
    void storeToFilter(FilterBase *filter) override;

private slots:
    // A class list only while its class is changed.
    void enableClassLists();

private:
    std::unique_ptr<Ui::widgetFilterAreaVerticalPlanes> m_ui;
};

} // namespace Tvl::Filter
