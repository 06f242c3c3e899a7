#pragma once

#include <QIcon>
#include <QList>
#include <QString>

#include <map>

namespace Display {

class OrvixWidgetBase;

constexpr int DeviceDisplayType = 1000;
constexpr int DeviceDisplayType2 = 1001;

// The display types 101..110 with their names, titles and icons, and the factory.
QString displayTypeName(int type);
// The name and " Display".
QString displayTypeTitle(int type);
QIcon displayTypeIcon(int type);
std::map<int, QString> displayTypeNames();
QList<int> displayTypes();
bool isDisplayType(int type);
// Also the device panel types.
bool isValidPanelType(int type);

// A new display window without parent; null for device panels and unknown types.
OrvixWidgetBase *createDisplayWidget(int type);

} // namespace Display
