#pragma once

class QWidget;

namespace Tvl::Filter {

class WidgetFilterBase;

// The settings page of a filter type, owned by the caller (or parent); null for an id
// without a page.
WidgetFilterBase *createFilterWidget(QWidget *parent, int typeId);

} // namespace Tvl::Filter
