/*
 * Supplies the shared port dialog with its widget factory, title and starting values, and limits
 * the choice to UDP connections.
 */
#include "dravik/app/DiaSetupInputPort.h"

#include "surveyconfig/widgets/IOFactory.h"

DiaSetupInputPort::DiaSetupInputPort(
    const Tvl::SurveyConfig::Devices::sPortProperties &props, QWidget *parent)
    : DiaSetupIOPort(std::make_unique<Tvl::SurveyConfigWidgetsIO::IOFactory>(),
        QStringLiteral("Setup Input Port"), parent)
{
    setIOProperties(props, true, false, false, false);
}

DiaSetupInputPort::~DiaSetupInputPort() = default;
