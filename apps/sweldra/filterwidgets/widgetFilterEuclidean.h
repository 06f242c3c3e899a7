#pragma once

#include "filterwidgets/WidgetFilterBase.h"

#include <memory>

namespace Ui {
class widgetFilterEuclidean;
}

namespace Tvl::Filter {

// The settings page of "Isolated Cluster".
class widgetFilterEuclidean : public WidgetFilterBase
{
    Q_OBJECT

public:
    explicit widgetFilterEuclidean(QWidget *parent = nullptr);
    ~widgetFilterEuclidean() override;

    void loadFromFilter(const FilterBase *filter) override;
    void storeToFilter(FilterBase *filter) override;

private slots:
    // The z scale only while it is used.
    void OnCheckUseZScale();

private:
    std::unique_ptr<Ui::widgetFilterEuclidean> m_ui;
};

} // namespace Tvl::Filter
