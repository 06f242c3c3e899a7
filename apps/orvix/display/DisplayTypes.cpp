#include "display/DisplayTypes.h"

#include "chartview/ChartViewWidget.h"
#include "display/PlaceholderDisplay.h"
#include "display/RawDataStatusWidget.h"
#include "display3d/D3DWidget.h"
#include "displays/alerts/AlertWidget.h"
#include "displays/echosounder/ESWidget.h"
#include "displays/graph/GraphWidget.h"
#include "displays/lineindicator/LineIndicatorWidget.h"
#include "displays/numerical/NumericalWidget.h"
#include "displays/pingresult/PingResultWidget.h"
#include "displays/profile/ProfileWidget.h"

#include <QCoreApplication>

namespace Display {

namespace {

struct TypeEntry
{
    int type;
    const char *name;
    const char *icon;
};

const TypeEntry entries[] = {
    {101, QT_TRANSLATE_NOOP("Display", "I/O Status"), "DisplayIO.png"},
    {102, QT_TRANSLATE_NOOP("Display", "Numerical"), "DisplayNumerical.png"},
    {103, QT_TRANSLATE_NOOP("Display", "Graph"), "DisplayChart.png"},
    {104, QT_TRANSLATE_NOOP("Display", "Ping Result"), "multibeam.png"},
    {105, QT_TRANSLATE_NOOP("Display", "Chart"), "Globe.png"},
    {106, QT_TRANSLATE_NOOP("Display", "Alert"), "traffic_lights.png"},
    {107, QT_TRANSLATE_NOOP("Display", "Echosounder"), "singlebeam.png"},
    {108, QT_TRANSLATE_NOOP("Display", "Line Indicator"), "LeftRight.png"},
    {109, QT_TRANSLATE_NOOP("Display", "Profile"), "DisplayProfile.png"},
    {110, QT_TRANSLATE_NOOP("Display", "3D"), "3D.png"},
};

const TypeEntry *entryOf(int type)
{
    for (const TypeEntry &e : entries) {
        if (e.type == type)
            return &e;
    }
    return nullptr;
}

} // namespace

QString displayTypeName(int type)
{
    if (type == DeviceDisplayType || type == DeviceDisplayType2)
        return QString();
    const TypeEntry *e = entryOf(type);
    return e ? QCoreApplication::translate("Display", e->name) : QStringLiteral("???");
}

QString displayTypeTitle(int type)
{
    return displayTypeName(type) + QStringLiteral(" Display");
}

QIcon displayTypeIcon(int type)
{
    const TypeEntry *e = entryOf(type);
    if (!e)
        return QIcon();
    return QIcon(QStringLiteral(":/Orvix/Resources/") + QLatin1String(e->icon));
}

std::map<int, QString> displayTypeNames()
{
    std::map<int, QString> names;
    for (const TypeEntry &e : entries)
        names[e.type] = displayTypeName(e.type);
    return names;
}

QList<int> displayTypes()
{
    QList<int> types;
    for (const TypeEntry &e : entries)
        types << e.type;
    return types;
}

bool isDisplayType(int type)
{
    return entryOf(type) != nullptr;
}

bool isValidPanelType(int type)
{
    return isDisplayType(type) || type == DeviceDisplayType || type == DeviceDisplayType2;
}

OrvixWidgetBase *createDisplayWidget(int type)
{
    switch (type) {
    case 101:
        return new RawDataStatusWidget;
    case 102:
        return new NumericalWidget;
    case 103:
        return new GraphWidget;
    case 104:
        return new PingResultWidget;
    case 107:
        return new ESWidget;
    case 108:
        return new LineIndicatorWidget;
    case 109:
        return new ProfileWidget;
    case 105:
        return new ChartViewWidget;
    case 106:
        return new AlertWidget;
    case 110:
        return new D3DWidget;
    default:
        return isDisplayType(type) ? new PlaceholderDisplay(type) : nullptr;
    }
}

} // namespace Display
