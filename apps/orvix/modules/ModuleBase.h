#pragma once

#include "acquisition/bus/IModuleInterface.h"

#include <QObject>
#include <QVector>
#include <QtGlobal>

namespace Tvl::Data {
class AnchorStatusContainer;
class CustomItemResult;
class DetectedObject;
class DredgeResult;
class FixResult;
class GridStatus;
class LineOffsetResult;
class LoggerStatus;
class PingResult;
class VehiclePosResult;
} // namespace Tvl::Data

namespace Tvl::OrvixShared {
class AlertStatus;
class DelHeaveLoggerStatus;
class EsProcSettingsChangeRequest;
class GlobalSettings;
class LinePlanning;
class Message_Output;
class Message_ParsedData;
class Message_RawData;
class Message_SurveyConfig;
class RawDataStatus;
} // namespace Tvl::OrvixShared

Q_DECLARE_INTERFACE(Tvl::OrvixShared::IModuleInterface, "Tvl::OrvixShared::IModuleInterface")

class ModuleContainer;

// Base of every acquisition module: a QObject on the bus that turns each
// received message into a call of the handler of the item's kind. A module
// is put on the bus, numbered and (when it asks) given a thread by the
// module container; its constructor never registers itself.
//
// Handlers get the item of the message (kept alive by the message for the
// call) or null when the item is not of the class its kind names. They run
// in the module's thread, one message at a time.
class ModuleBase : public QObject, public Tvl::OrvixShared::IModuleInterface
{
    Q_OBJECT
    Q_INTERFACES(Tvl::OrvixShared::IModuleInterface)

public:
    explicit ModuleBase(QObject *parent = nullptr);
    ~ModuleBase() override;

    // 0 until the container adds the module.
    qint32 moduleId() const { return m_moduleId; }

    // Drops what the module sent itself, then dispatches by kind.
    void receiveMessage(const Tvl::OrvixShared::OrvixMessage &message) override;

    virtual bool runsInOwnThread() const;
    virtual QVector<qint32> subscribedKinds() const = 0;

    virtual void onSurveyConfiguration(const Tvl::OrvixShared::Message_SurveyConfig *item);
    virtual void onGlobalSettings(const Tvl::OrvixShared::GlobalSettings *item);
    virtual void onLoggerStatus(const Tvl::Data::LoggerStatus *item);
    virtual void onDelHeaveLoggerStatus(const Tvl::OrvixShared::DelHeaveLoggerStatus *item);
    virtual void onAlertStatus(const Tvl::OrvixShared::AlertStatus *item);
    virtual void onRawDataStatus(const Tvl::OrvixShared::RawDataStatus *item);
    virtual void onDetectedObject(const Tvl::Data::DetectedObject *item);
    virtual void onGridStatus(const Tvl::Data::GridStatus *item);
    virtual void onOutput(const Tvl::OrvixShared::Message_Output *item);
    virtual void onPingResult(const Tvl::Data::PingResult *item);
    virtual void onFixResult(const Tvl::Data::FixResult *item);
    virtual void onVehiclePosResult(const Tvl::Data::VehiclePosResult *item);
    virtual void onLineOffsetResult(const Tvl::Data::LineOffsetResult *item);
    virtual void onRawData(const Tvl::OrvixShared::Message_RawData *item);
    virtual void onParsedData(const Tvl::OrvixShared::Message_ParsedData *item);
    virtual void onEsProcSettingsChangeRequest(
        const Tvl::OrvixShared::EsProcSettingsChangeRequest *item);
    virtual void onDredgeResult(const Tvl::Data::DredgeResult *item);
    virtual void onCustomItemResult(const Tvl::Data::CustomItemResult *item);
    virtual void onAnchorStatusContainer(const Tvl::Data::AnchorStatusContainer *item);
    virtual void onLinePlanning(const Tvl::OrvixShared::LinePlanning *item);

protected:
    // Sends the item with this module's id as sender id.
    void sendItem(const Tvl::Data::IData_Ptr &item);

private:
    friend class ModuleContainer;
    void setModuleId(qint32 id) { m_moduleId = id; }

    qint32 m_moduleId = 0;
};
