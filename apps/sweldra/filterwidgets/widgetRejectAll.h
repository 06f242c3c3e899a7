/*
 * Declares a page without settings to exchange: loading and storing do nothing.
 */
#pragma once

#include "filterwidgets/WidgetFilterBase.h"

#include <memory>

namespace Ui {
class widgetRejectAll;
}

namespace Tvl::Filter {

// The settings page of "Reject All".
class widgetRejectAll : public WidgetFilterBase
{
    Q_OBJECT

public:
    explicit widgetRejectAll(QWidget *parent = nullptr);
    ~widgetRejectAll() override;

    void loadFromFilter(const FilterBase *filter) override;
    void storeToFilter(FilterBase *filter) override;

private:
    // Owns the generated form; its type is complete only in the .cpp.
    std::unique_ptr<Ui::widgetRejectAll> m_ui;
};

} // namespace Tvl::Filter
