#pragma once

#include "data/IData.h"

#include <QMetaType>
#include <QtGlobal>

namespace Tvl::Data {
class PingResult;
class VehiclePosResult;
class FixResult;
class DetectedObject;
class LineOffsetResult;
class GridStatus;
class DredgeResult;
class CustomItemResult;
class LoggerStatus;
class AnchorStatusContainer;
} // namespace Tvl::Data

namespace Tvl::OrvixShared {

class AlertStatus;
class DelHeaveLoggerStatus;
class EsProcSettingsChangeRequest;
class GlobalSettings;
class Message_ParsedData;
class LinePlanning;
class Message_RawData;
class Message_SurveyConfig;
class RawDataStatus;

// One data item from one sender. Copies share the item, never copy it.
class OrvixMessage
{
public:
    OrvixMessage() = default;
    // Takes ownership of the item; should that fail, the item is deleted.
    OrvixMessage(qint32 senderId, Data::IData *data);
    OrvixMessage(qint32 senderId, const Data::IData_Ptr &data);
    OrvixMessage(const OrvixMessage &other) = default;
    OrvixMessage &operator=(const OrvixMessage &other) = default;
    virtual ~OrvixMessage();

    qint32 senderId() const { return m_senderId; }
    const Data::IData_Ptr &data() const { return m_data; }
    // The item's kind, 0 without an item.
    qint32 dataKind() const;

    // The item as that class (by its dynamic type, not its kind number), null
    // when it is of another class or absent.
    template <class Item> Item *dataAs() const { return dynamic_cast<Item *>(m_data.get()); }

    Data::PingResult *asPingResult() const;
    Data::VehiclePosResult *asVehiclePosResult() const;
    Data::FixResult *asFixResult() const;
    Data::DetectedObject *asDetectedObject() const;
    Data::LineOffsetResult *asLineOffsetResult() const;
    Data::GridStatus *asGridStatus() const;
    Data::DredgeResult *asDredgeResult() const;
    Data::CustomItemResult *asCustomItemResult() const;
    Data::LoggerStatus *asLoggerStatus() const;
    Data::AnchorStatusContainer *asAnchorStatusContainer() const;
    Message_SurveyConfig *asSurveyConfig() const;
    GlobalSettings *asGlobalSettings() const;
    RawDataStatus *asRawDataStatus() const;
    Message_ParsedData *asParsedData() const;
    Message_RawData *asRawData() const;
    AlertStatus *asAlertStatus() const;
    EsProcSettingsChangeRequest *asEsProcSettingsChangeRequest() const;
    DelHeaveLoggerStatus *asDelHeaveLoggerStatus() const;
    LinePlanning *asLinePlanning() const;

private:
    qint32 m_senderId = 0;
    Data::IData_Ptr m_data;
};

} // namespace Tvl::OrvixShared

Q_DECLARE_METATYPE(Tvl::OrvixShared::OrvixMessage)
