#pragma once

#include "filterwidgets/WidgetFilterBase.h"

#include <memory>

namespace Ui {
class widgetFilterClipOuterBeams;
}

namespace Tvl::Filter {

// The settings page of "Clip Outerbeams".
class widgetFilterClipOuterBeams : public WidgetFilterBase
{
    Q_OBJECT

public:
    explicit widgetFilterClipOuterBeams(QWidget *parent = nullptr);
    ~widgetFilterClipOuterBeams() override;

    void loadFromFilter(const FilterBase *filter) override;
    void storeToFilter(FilterBase *filter) override;

private slots:
    // The fixed range or the percentage, by the method.
    void updateControls();

private:
    std::unique_ptr<Ui::widgetFilterClipOuterBeams> m_ui;
};

} // namespace Tvl::Filter
