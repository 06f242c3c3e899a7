/*
 * Creates the driver test widget and converts the adaptor and serial port lists into plain Qt
 * pairs, so callers need not know the list entry types.
 */
#include "surveyconfig/widgets/IOFactory.h"

#include "surveyconfig/widgets/TestDriverWidget.h"
#include "widgets/network/NetworkLists.h"

namespace Tvl::SurveyConfigWidgetsIO {

IOFactory::~IOFactory() = default;

// A parent widget deletes the new widget as its child; another parent object has it deleted once
// that object is destroyed. With a null parent the caller must delete it.
SurveyConfigWidgets::ITestWidget *IOFactory::createTestWidget(QObject *parent)
{
    auto *widget = new TestDriverWidget;
    // Only a widget can be a widget's parent; any other owner keeps it as a child object.
    if (auto *parentWidget = qobject_cast<QWidget *>(parent))
        widget->setParent(parentWidget);
    else if (parent)
        QObject::connect(parent, &QObject::destroyed, widget, &QObject::deleteLater);
    return widget;
}

QList<QPair<QString, QString>> IOFactory::getUDPAdaptors(bool includeAny, bool includeLoopBack)
{
    QList<QPair<QString, QString>> adaptors;
    for (const Widgets::AdaptorEntry &entry : Widgets::networkAdaptorList(includeAny, includeLoopBack))
        adaptors.append({ entry.first, entry.second });
    return adaptors;
}

// Each pair holds the port's name, then its number.
QList<QPair<QString, int>> IOFactory::getAvailableSerialPorts()
{
    QList<QPair<QString, int>> ports;
    for (const Widgets::SerialPortEntry &entry : Widgets::serialPortList())
        ports.append({ entry.name, entry.number });
    return ports;
}

} // namespace Tvl::SurveyConfigWidgetsIO
