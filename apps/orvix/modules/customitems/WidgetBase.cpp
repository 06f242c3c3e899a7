#include "modules/customitems/WidgetBase.h"

namespace CustomItems {

WidgetBase::WidgetBase(QWidget *parent)
    : QWidget(parent)
{ }

WidgetBase::~WidgetBase() = default;

} // namespace CustomItems
