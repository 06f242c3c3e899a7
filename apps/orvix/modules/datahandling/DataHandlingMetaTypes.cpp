#include "modules/datahandling/DataHandlingMetaTypes.h"

void registerDataHandlingMetaTypes()
{
    qRegisterMetaType<Tvl::SurveyConfig::SurveyConfiguration_Ptr>(
        "Tvl::SurveyConfig::SurveyConfiguration_Ptr");
    qRegisterMetaType<DeviceWrapperMap>("DeviceWrapperMap");
    qRegisterMetaType<PortOpenState>("PortOpenState");
}
