#include "display/DisplayProperties.h"

#include "display/DisplayTypes.h"

#include <QCoreApplication>

namespace Display {

bool DisplayProperties::isValidType() const
{
    return isValidPanelType(type);
}

bool DisplayProperties::operator==(const DisplayProperties &o) const
{
    return number == o.number && type == o.type && title == o.title && enabled == o.enabled
        && dockState == o.dockState && updateRate == o.updateRate && settings == o.settings
        && windowState == o.windowState;
}

QString dockStateText(const DisplayProperties &display)
{
    if (!display.enabled)
        return QCoreApplication::translate("Display", "Not Visible");
    switch (display.dockState) {
    case 1:
        return QCoreApplication::translate("Display", "Floating");
    case 2:
        return QCoreApplication::translate("Display", "Docked");
    case 3:
        return QCoreApplication::translate("Display", "Auto Hide");
    default:
        return QStringLiteral("???");
    }
}

} // namespace Display
