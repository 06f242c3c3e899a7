/*
 * Passes the parent on to QWidget and defines the virtual destructor.
 */
#include "filterwidgets/WidgetFilterBase.h"

namespace Tvl::Filter {

WidgetFilterBase::WidgetFilterBase(QWidget *parent)
    : QWidget(parent)
{ }

WidgetFilterBase::~WidgetFilterBase() = default;

} // namespace Tvl::Filter
