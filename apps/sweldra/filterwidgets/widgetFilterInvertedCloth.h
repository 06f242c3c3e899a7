/*
 * A form page for one filter: one override fills the widgets and the other reads them back.
 */
#pragma once

#include "filterwidgets/WidgetFilterBase.h"

#include <memory>

namespace Ui {
class widgetFilterInvertedCloth;
}

namespace Tvl::Filter {

// The settings page of "Inverted Cloth(Vegetation)".
class widgetFilterInvertedCloth : public WidgetFilterBase
{
    Q_OBJECT

public:
    explicit widgetFilterInvertedCloth(QWidget *parent = nullptr);
    // Not defaulted inline, since the Ui class is incomplete in this header.
    ~widgetFilterInvertedCloth() override;

    void loadFromFilter(const FilterBase *filter) override;
    void storeToFilter(FilterBase *filter) override;

private:
    std::unique_ptr<Ui::widgetFilterInvertedCloth> m_ui;
};

} // namespace Tvl::Filter
