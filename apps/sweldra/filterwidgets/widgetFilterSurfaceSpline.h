#pragma once

#include "filterwidgets/WidgetFilterBase.h"

#include <memory>

namespace Ui {
class widgetFilterSurfaceSpline;
}

namespace Tvl::Filter {

// The settings page of "Surface Spline".
class widgetFilterSurfaceSpline : public WidgetFilterBase
{
    Q_OBJECT

public:
    explicit widgetFilterSurfaceSpline(QWidget *parent = nullptr);
    ~widgetFilterSurfaceSpline() override;

    void loadFromFilter(const FilterBase *filter) override;
    void storeToFilter(FilterBase *filter) override;

private slots:
    // The standard or the fixed gate, whichever is chosen.
    void EnableControls();

private:
    std::unique_ptr<Ui::widgetFilterSurfaceSpline> m_ui;
};

} // namespace Tvl::Filter
