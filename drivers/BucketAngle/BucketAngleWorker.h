#pragma once

#include "AutoCalibrationDetector.h"
#include "BucketAngleCalculator.h"
#include "BucketAngleSetup.h"
#include "BucketAngleStatus.h"

#include "acquisition/drivers/DriverWorkerBase.h"

#include <QTimer>

#include <memory>

namespace Tvl::IO {
class PortPseudo;
}
namespace Tvl::Data {
class IRawData;
}

// Follows the configured pitch, distance or flow sensor and the stick's position on the bus,
// writes the bucket or grab angle as a manual-input sentence into the driver's pseudo port
// and, for flow meters, reports to the online widget and re-zeroes at the cylinder's ends.
class BucketAngleWorker : public Tvl::OrvixShared::DriverWorkerBase
{
    Q_OBJECT

public:
    enum Code
    {
        CodeCalibration = 1, // widget: "CMO", "SF", "UseSF"
        CodeStatus = 2, // worker: the status map
        CodeAutoCalibration = 3, // worker: the online state after a re-zeroing
        CodeShape = 4, // widget: "SHAPE_INDEX"
    };
    static constexpr double statusInterval = 0.2; // s between two status messages at least
    static constexpr int saveDelayMs = 200;

    explicit BucketAngleWorker(std::weak_ptr<Tvl::IO::PortPseudo> port);
    ~BucketAngleWorker() override;

    void configure(const Tvl::OrvixShared::DriverWorkerSetup &setup) override;
    void onDriverMessage(const Tvl::OrvixShared::DriverMessage &message) override;
    void onMessage(const Tvl::OrvixShared::OrvixMessage &message) override;

    const BucketAngleSetup &settings() const { return m_settings; }
    const BucketAngleStatus &status() const { return m_status; }
    int shapeIndex() const { return m_shapeIndex; }
    double localCmO() const { return m_localCmO; }
    const AutoCalibrationDetector &minimumDetector() const { return m_minimum; }

private:
    bool takeAuxiliary(const Tvl::Data::IRawData &item, bool &shapeChanged);
    bool takeMotion(const Tvl::Data::IRawData &item);
    void setUpDetectors();
    void changeShape(int index);
    void react(bool shapeChanged, bool newValue);
    void reZero(bool atMinimum);
    void writeSentence(const BucketAngleResult &result);
    void sendToWidget(int code, const QVariantMap &payload);

    std::weak_ptr<Tvl::IO::PortPseudo> m_port;
    qint32 m_deviceId = 0;
    double m_stickPitch = 0.0;
    double m_stickHeading = 0.0;
    double m_sensorValue = 0.0;
    int m_shapeIndex = 0;
    double m_correctedMeasurement = 0.0;
    double m_measurementTime = 0.0;
    double m_localCmO = 0.0;
    double m_configuredOffset = 0.0;
    double m_configuredScale = 1.0;
    double m_extraScale = 1.0;
    BucketAngleSetup m_settings;
    BucketAngleCalculator m_calculator;
    BucketAngleStatus m_status;
    AutoCalibrationDetector m_minimum;
    AutoCalibrationDetector m_maximum;
    // The counter that never steps at the last computation and at the last status: the steady
    // period and the status interval are counted on it, not on the status's clock time.
    double m_updateSteady = 0.0;
    double m_lastStatusSteady = 0.0;
    // A child, so that it moves with the worker to its thread.
    QTimer m_saveTimer { this };
};
