#pragma once

#include "filterwidgets/WidgetFilterBase.h"

#include <memory>

namespace Ui {
class widgetEditClassification;
}

namespace Tvl::Filter {

// The settings page of "Edit Classification".
class widgetEditClassification : public WidgetFilterBase
{
    Q_OBJECT

public:
    explicit widgetEditClassification(QWidget *parent = nullptr);
    ~widgetEditClassification() override;

    void loadFromFilter(const FilterBase *filter) override;
    void storeToFilter(FilterBase *filter) override;

private slots:
    // Each list and choice only while its box is checked; the note where the condition needs it.
    void enableControls();

private:
    std::unique_ptr<Ui::widgetEditClassification> m_ui;
};

} // namespace Tvl::Filter
