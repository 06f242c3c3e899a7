#include "modules/ModuleBase.h"

#include "acquisition/items/AlertStatus.h"
#include "acquisition/items/DelHeaveLoggerStatus.h"
#include "acquisition/items/EsProcSettingsChangeRequest.h"
#include "acquisition/items/LinePlanning.h"
#include "acquisition/items/Message_ParsedData.h"
#include "acquisition/items/Message_RawData.h"
#include "acquisition/items/Message_SurveyConfig.h"
#include "acquisition/items/RawDataStatus.h"
#include "acquisition/settings/GlobalSettings.h"
#include "data/results/AnchorStatusContainer.h"
#include "data/results/CustomItemResult.h"
#include "data/results/DetectedObject.h"
#include "data/results/DredgeResult.h"
#include "data/results/FixResult.h"
#include "data/results/GridStatus.h"
#include "data/results/LineOffsetResult.h"
#include "data/results/LoggerStatus.h"
#include "data/results/PingResult.h"
#include "data/results/VehiclePosResult.h"

using namespace Tvl;
using namespace Tvl::OrvixShared;

ModuleBase::ModuleBase(QObject *parent)
    : QObject(parent)
{ }

ModuleBase::~ModuleBase() = default;

bool ModuleBase::runsInOwnThread() const
{
    return true;
}

void ModuleBase::receiveMessage(const OrvixMessage &message)
{
    if (message.senderId() == m_moduleId)
        return;

    switch (message.dataKind()) {
    case 200:
        onSurveyConfiguration(message.dataAs<Message_SurveyConfig>());
        break;
    case 500:
        onGlobalSettings(message.dataAs<GlobalSettings>());
        break;
    case 108:
        onLoggerStatus(message.dataAs<Data::LoggerStatus>());
        break;
    case 508:
        onDelHeaveLoggerStatus(message.dataAs<DelHeaveLoggerStatus>());
        break;
    case 506:
        onAlertStatus(message.dataAs<AlertStatus>());
        break;
    case 502:
        onRawDataStatus(message.dataAs<RawDataStatus>());
        break;
    case 103:
        onDetectedObject(message.dataAs<Data::DetectedObject>());
        break;
    case 105:
        onGridStatus(message.dataAs<Data::GridStatus>());
        break;
    case 505:
        // The output item class is not in the bus library yet, so no item can
        // be one; the handler gets null as for any item of the wrong class.
        onOutput(nullptr);
        break;
    case 100:
        onPingResult(message.asPingResult());
        break;
    case 102:
        onFixResult(message.dataAs<Data::FixResult>());
        break;
    case 101:
        onVehiclePosResult(message.dataAs<Data::VehiclePosResult>());
        break;
    case 104:
        onLineOffsetResult(message.dataAs<Data::LineOffsetResult>());
        break;
    case 504:
        onRawData(message.asRawData());
        break;
    case 503:
        onParsedData(message.dataAs<Message_ParsedData>());
        break;
    case 507:
        onEsProcSettingsChangeRequest(message.asEsProcSettingsChangeRequest());
        break;
    case 106:
        onDredgeResult(message.dataAs<Data::DredgeResult>());
        break;
    case 107:
        onCustomItemResult(message.dataAs<Data::CustomItemResult>());
        break;
    case 109:
        onAnchorStatusContainer(message.dataAs<Data::AnchorStatusContainer>());
        break;
    case 509:
        onLinePlanning(message.asLinePlanning());
        break;
    default:
        break;
    }
}

void ModuleBase::sendItem(const Data::IData_Ptr &item)
{
    sendMessage(OrvixMessage(m_moduleId, item));
}

void ModuleBase::onSurveyConfiguration(const Message_SurveyConfig *) { }
void ModuleBase::onGlobalSettings(const GlobalSettings *) { }
void ModuleBase::onLoggerStatus(const Data::LoggerStatus *) { }
void ModuleBase::onDelHeaveLoggerStatus(const DelHeaveLoggerStatus *) { }
void ModuleBase::onAlertStatus(const AlertStatus *) { }
void ModuleBase::onRawDataStatus(const RawDataStatus *) { }
void ModuleBase::onDetectedObject(const Data::DetectedObject *) { }
void ModuleBase::onGridStatus(const Data::GridStatus *) { }
void ModuleBase::onOutput(const Message_Output *) { }
void ModuleBase::onPingResult(const Data::PingResult *) { }
void ModuleBase::onFixResult(const Data::FixResult *) { }
void ModuleBase::onVehiclePosResult(const Data::VehiclePosResult *) { }
void ModuleBase::onLineOffsetResult(const Data::LineOffsetResult *) { }
void ModuleBase::onRawData(const Message_RawData *) { }
void ModuleBase::onParsedData(const Message_ParsedData *) { }
void ModuleBase::onEsProcSettingsChangeRequest(const EsProcSettingsChangeRequest *) { }
void ModuleBase::onDredgeResult(const Data::DredgeResult *) { }
void ModuleBase::onCustomItemResult(const Data::CustomItemResult *) { }
void ModuleBase::onAnchorStatusContainer(const Data::AnchorStatusContainer *) { }
void ModuleBase::onLinePlanning(const LinePlanning *) { }
