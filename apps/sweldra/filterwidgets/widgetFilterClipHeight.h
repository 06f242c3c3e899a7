#pragma once

#include "filterwidgets/WidgetFilterBase.h"

#include <memory>

namespace Ui {
class widgetFilterClipHeight;
}

namespace Tvl::Filter {

// The settings page of "Clip Abs. Height".
class widgetFilterClipHeight : public WidgetFilterBase
{
    Q_OBJECT

public:
    explicit widgetFilterClipHeight(QWidget *parent = nullptr);
    ~widgetFilterClipHeight() override;

    void loadFromFilter(const FilterBase *filter) override;
    void storeToFilter(FilterBase *filter) override;

private slots:
    // Each limit only where the mode uses it.
    void EnableControls();

private:
    std::unique_ptr<Ui::widgetFilterClipHeight> m_ui;
};

} // namespace Tvl::Filter
