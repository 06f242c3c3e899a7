#pragma once

#include "filter/FilterBase.h"
#include "filter/FilterFactory.h"
#include "filterwidgets/FilterWidgetFactory.h"
#include "filterwidgets/WidgetFilterBase.h"

#include <QVariantMap>

#include <gtest/gtest.h>

#include <memory>

namespace Tvl::Filter::Testing {

inline std::unique_ptr<WidgetFilterBase> page(int typeId)
{
    return std::unique_ptr<WidgetFilterBase>(createFilterWidget(nullptr, typeId));
}

// Loads `source` into its type's page and stores the page into a fresh filter of the type.
inline QVariantMap throughPage(const FilterBase &source)
{
    auto widget = page(source.getTypeId());
    EXPECT_NE(widget, nullptr);
    auto target = createFilter(source.getTypeId());
    if (widget == nullptr || target == nullptr)
        return {};
    widget->loadFromFilter(&source);
    widget->storeToFilter(target.get());
    return target->toVariantMap();
}

} // namespace Tvl::Filter::Testing
