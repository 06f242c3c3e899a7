/*
 * Declares the page that picks which kinds of rejection a filter restores, kept in the filter as
 * one mask.
 */
#pragma once

#include "filterwidgets/WidgetFilterBase.h"

#include <memory>

namespace Ui {
class widgetRestoreRejections;
}

namespace Tvl::Filter {

// The settings page of "Reject Restored".
class widgetRestoreRejections : public WidgetFilterBase
{
    Q_OBJECT

public:
    explicit widgetRestoreRejections(QWidget *parent = nullptr);
    ~widgetRestoreRejections() override;

    void loadFromFilter(const FilterBase *filter) override;
    void storeToFilter(FilterBase *filter) override;

private:
    // Its type is only forward declared, hence the destructor in the .cpp.
    std::unique_ptr<Ui::widgetRestoreRejections> m_ui;
};

} // namespace Tvl::Filter
