#pragma once

#include "modules/datahandling/DeviceWrapper.h"
#include "modules/datahandling/PortOpenState.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QMetaType>

// The types that travel between the driver handling in the GUI thread and the
// data handling in its own thread through queued connections.
Q_DECLARE_METATYPE(Tvl::SurveyConfig::SurveyConfiguration_Ptr)
Q_DECLARE_METATYPE(DeviceWrapperMap)

// Registers them under their spelled names; safe to call any number of times.
void registerDataHandlingMetaTypes();
