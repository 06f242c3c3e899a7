#pragma once

#include <QWidget>

namespace Tvl::Filter {

class FilterBase;

// A filter type's settings page: moves settings between a filter of its own type and its
// controls. It keeps no state beyond the controls and leaves `enabled` to the editor.
class WidgetFilterBase : public QWidget
{
    Q_OBJECT

public:
    explicit WidgetFilterBase(QWidget *parent = nullptr);
    ~WidgetFilterBase() override;

    virtual void loadFromFilter(const FilterBase *filter) = 0;
    virtual void storeToFilter(FilterBase *filter) = 0;
};

} // namespace Tvl::Filter
