#pragma once

#include "drivers/WireCranePos/WireCraneCalculator.h"
#include "drivers/WireCranePos/WireCraneSettings.h"

#include "acquisition/drivers/DriverWorkerBase.h"
#include "math/Point3D.h"
#include "surveyconfig/ObservationDef.h"

namespace Tvl::Data {
class DetectedObject;
class VehiclePosResult;
} // namespace Tvl::Data

namespace Tvl::OrvixShared {
class Message_ParsedData;
}

// Puts the lower end of a crane wire where the wire length reaches along the line from
// the crane top to the cable found by the object detection, and sends it at every
// detection as a pseudo USBL "$PSIMSSB" sentence to its device.
class WireCraneDriverWorker : public Tvl::OrvixShared::DriverWorkerBase
{
    Q_OBJECT

public:
    WireCraneDriverWorker();
    ~WireCraneDriverWorker() override;

    void configure(const Tvl::OrvixShared::DriverWorkerSetup &setup) override;
    void onDriverMessage(const Tvl::OrvixShared::DriverMessage &message) override;
    void onMessage(const Tvl::OrvixShared::OrvixMessage &message) override;

    // Time in seconds since 1970; offset east, north, up from the top.
    static QString formatSentence(double time, const Tvl::Math::Point3D &offset);

    const WireCraneSettings &settings() const { return m_settings; }
    const Tvl::Math::Point3D &topPosition() const { return m_top; }
    double wireLength() const { return m_wireLength; }

protected:
    // Detected objects as well, for the cable.
    QVector<qint32> busKinds() const override;

private:
    void takeTop(const Tvl::Data::VehiclePosResult &result);
    void takeWireLength(const Tvl::OrvixShared::Message_ParsedData &message);
    void takeCable(const Tvl::Data::DetectedObject &object);

    WireCraneSettings m_settings;
    Tvl::SurveyConfig::ObservationDef m_wireObservation;
    qint32 m_deviceId = 0;
    Tvl::Math::Point3D m_top;
    double m_topTime = 0.0;
    // The same moment on the counter that never steps, which the top's age is counted on.
    double m_topUpTime = 0.0;
    Tvl::Math::Point3D m_cable;
    double m_wireLength = 0.0;
    double m_wireLengthTime = 0.0;
    WireCraneCalculator m_calculator;
};
