#pragma once

#include "surveyconfig/widgets/IOFactoryBase.h"

namespace Tvl::SurveyConfigWidgetsIO {

// The acquisition program's I/O for the editor: the computer's adaptors and serial ports,
// and the live driver test.
class IOFactory : public SurveyConfigWidgets::IOFactoryBase
{
public:
    ~IOFactory() override;

    SurveyConfigWidgets::ITestWidget *createTestWidget(QObject *parent) override;
    QList<QPair<QString, QString>> getUDPAdaptors(bool includeAny, bool includeLoopBack) override;
    QList<QPair<QString, int>> getAvailableSerialPorts() override;
};

} // namespace Tvl::SurveyConfigWidgetsIO
