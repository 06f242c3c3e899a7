#pragma once

#include "GrabCalibrationCollection.h"
#include "GrabComputation.h"
#include "GrabDredgingSettings.h"

#include "acquisition/drivers/DriverWorkerBase.h"
#include "decode/parsers/GrabDredgingRecord.h"
#include "surveyconfig/ObservationDef.h"

#include <memory>

namespace Tvl::IO {
class PortPseudo;
}

// Follows the crane's wire lengths, boom angle and positions on the bus and, at every
// hoisting wire length, writes the active grab's geometry as a "$ZEDAVIZ" sentence into the
// driver's pseudo port and to the online widget. Stores closed and open calibrations on the
// widget's request.
class GrabDredgingWorker : public Tvl::OrvixShared::DriverWorkerBase
{
    Q_OBJECT

public:
    // Driver message codes between worker and online widget.
    enum Code
    {
        CodeValues = 0, // worker: the sentence values
        CodeCalibrateClosed = 1, // widget: "REF" reference height
        CodeCalibrateOpen = 2,
        CodeCalibrations = 3, // worker: the calibration collection
        CodeGrabSelection = 4, // widget: "GRABTYPE", "GRABORIENT"
        CodeState = 5, // worker asks; widget answers with selection and calibrations
        CodeCalibrationHeight = 6, // worker: "CalHeight"
    };

    explicit GrabDredgingWorker(std::weak_ptr<Tvl::IO::PortPseudo> port);
    ~GrabDredgingWorker() override;

    void configure(const Tvl::OrvixShared::DriverWorkerSetup &setup) override;
    void onDriverMessage(const Tvl::OrvixShared::DriverMessage &message) override;
    void onMessage(const Tvl::OrvixShared::OrvixMessage &message) override;

    const GrabDredgingSettings &settings() const { return m_settings; }
    const GrabCalibrationCollection &calibrations() const { return m_calibrations; }
    const Tvl::Decode::GrabDredgingRecord &values() const { return m_values; }
    const QString &activeGrabName() const { return m_activeGrab; }

protected:
    // Dredge results as well, for the grab shells' tip distance.
    QVector<qint32> busKinds() const override;

private:
    void takeSelection(const QVariantMap &payload);
    void capture(bool closed, double referenceHeight);
    void takePositions(const Tvl::Data::VehiclePosResult &result);
    bool takeWireLengths(const Tvl::OrvixShared::Message_ParsedData &message);
    void writeSentence();
    void sendToWidget(int code, const QVariantMap &payload);

    std::weak_ptr<Tvl::IO::PortPseudo> m_port;
    qint32 m_deviceId = 0;
    GrabDredgingSettings m_settings;
    Tvl::SurveyConfig::ObservationDef m_frontWire;
    Tvl::SurveyConfig::ObservationDef m_backWire;
    GrabCalibrationCollection m_calibrations;
    QString m_activeGrab;
    qint32 m_orientation = 0;
    GrabObservation m_now;
    Tvl::Decode::GrabDredgingRecord m_values;
};
