/*
 * Builds messages around a shared data item and gives typed access to it. Each as... method is a
 * dynamic cast through dataAs, so a receiver can try one after another and act on the one that is
 * not null. They are defined here because the cast needs the complete item classes, which the
 * header only declares forward; code that calls dataAs directly must include the item's header
 * itself.
 */
#include "acquisition/bus/OrvixMessage.h"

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

namespace Tvl::OrvixShared {

// Hand a raw item over once only: a second message built from the same raw pointer would own it
// separately and delete it again. Use the shared pointer constructor for further messages.
OrvixMessage::OrvixMessage(qint32 senderId, Data::IData *data)
    : m_senderId(senderId)
    , m_data(data)
{ }

OrvixMessage::OrvixMessage(qint32 senderId, const Data::IData_Ptr &data)
    : m_senderId(senderId)
    , m_data(data)
{ }

OrvixMessage::~OrvixMessage() = default;

qint32 OrvixMessage::dataKind() const
{
    return m_data ? m_data->getKind() : 0;
}

// The pointer is borrowed: it stays valid only while some message, batch or other shared pointer
// holds the item. This goes for all the accessors below.
Data::PingResult *OrvixMessage::asPingResult() const
{
    return dataAs<Data::PingResult>();
}

Data::VehiclePosResult *OrvixMessage::asVehiclePosResult() const
{
    return dataAs<Data::VehiclePosResult>();
}

Data::FixResult *OrvixMessage::asFixResult() const
{
    return dataAs<Data::FixResult>();
}

Data::DetectedObject *OrvixMessage::asDetectedObject() const
{
    return dataAs<Data::DetectedObject>();
}

Data::LineOffsetResult *OrvixMessage::asLineOffsetResult() const
{
    return dataAs<Data::LineOffsetResult>();
}

Data::GridStatus *OrvixMessage::asGridStatus() const
{
    return dataAs<Data::GridStatus>();
}

Data::DredgeResult *OrvixMessage::asDredgeResult() const
{
    return dataAs<Data::DredgeResult>();
}

// The result is not const although the message is, so a change made through it shows in every copy
// of the message and in every batch that shares the item.
Data::CustomItemResult *OrvixMessage::asCustomItemResult() const
{
    return dataAs<Data::CustomItemResult>();
}

Data::LoggerStatus *OrvixMessage::asLoggerStatus() const
{
    return dataAs<Data::LoggerStatus>();
}

Data::AnchorStatusContainer *OrvixMessage::asAnchorStatusContainer() const
{
    return dataAs<Data::AnchorStatusContainer>();
}

Message_SurveyConfig *OrvixMessage::asSurveyConfig() const
{
    return dataAs<Message_SurveyConfig>();
}

GlobalSettings *OrvixMessage::asGlobalSettings() const
{
    return dataAs<GlobalSettings>();
}

RawDataStatus *OrvixMessage::asRawDataStatus() const
{
    return dataAs<RawDataStatus>();
}

// Routing goes by the kind number but this cast by the class, so the two agree only as far as the
// item's getKind matches its class.
Message_ParsedData *OrvixMessage::asParsedData() const
{
    return dataAs<Message_ParsedData>();
}

Message_RawData *OrvixMessage::asRawData() const
{
    return dataAs<Message_RawData>();
}

AlertStatus *OrvixMessage::asAlertStatus() const
{
    return dataAs<AlertStatus>();
}

EsProcSettingsChangeRequest *OrvixMessage::asEsProcSettingsChangeRequest() const
{
    return dataAs<EsProcSettingsChangeRequest>();
}

DelHeaveLoggerStatus *OrvixMessage::asDelHeaveLoggerStatus() const
{
    return dataAs<DelHeaveLoggerStatus>();
}

LinePlanning *OrvixMessage::asLinePlanning() const
{
    return dataAs<LinePlanning>();
}

} // namespace Tvl::OrvixShared
