#pragma once

#include "surveyconfig/widgets/DiaSetupIOPort.h"

// The input endpoint's whole port record; Dravik only listens on UDP.
class DiaSetupInputPort : public Tvl::SurveyConfigWidgets::DiaSetupIOPort
{
    Q_OBJECT

public:
    explicit DiaSetupInputPort(
        const Tvl::SurveyConfig::Devices::sPortProperties &props, QWidget *parent = nullptr);
    ~DiaSetupInputPort() override;
};
