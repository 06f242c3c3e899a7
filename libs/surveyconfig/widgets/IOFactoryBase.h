#pragma once

#include <QList>
#include <QPair>
#include <QString>

class QObject;

namespace Tvl::SurveyConfigWidgets {

class ITestWidget;

// Everything of the editor that touches the computer's I/O; only the acquisition program
// can offer it. An editor without a factory offers no driver test.
class IOFactoryBase
{
public:
    virtual ~IOFactoryBase();

    // The caller owns the widget.
    virtual ITestWidget *createTestWidget(QObject *parent) = 0;
    // Display text and address text of each adaptor.
    virtual QList<QPair<QString, QString>> getUDPAdaptors(bool includeAny, bool includeLoopBack) = 0;
    // Port name and port number.
    virtual QList<QPair<QString, int>> getAvailableSerialPorts() = 0;
};

} // namespace Tvl::SurveyConfigWidgets
