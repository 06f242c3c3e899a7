#pragma once

#include "filterwidgets/WidgetFilterBase.h"

#include <memory>

namespace Ui {
class widgetFilterOverlapFix;
}

namespace Tvl::Filter {

// The settings page of "Overlap Fixer".
class widgetFilterOverlapFix : public WidgetFilterBase
{
    Q_OBJECT

public:
    explicit widgetFilterOverlapFix(QWidget *parent = nullptr);
    ~widgetFilterOverlapFix() override;

    void loadFromFilter(const FilterBase *filter) override;
    void storeToFilter(FilterBase *filter) override;

private slots:
    // Each mode's angle only while that mode is chosen.
    void EnableControls();

private:
    std::unique_ptr<Ui::widgetFilterOverlapFix> m_ui;
};

} // namespace Tvl::Filter
