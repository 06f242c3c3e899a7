#pragma once

#include <QByteArray>

#include <memory>
#include <vector>

namespace Tvl::SurveyConfig {
class SurveyConfiguration;
class Vehicle;
} // namespace Tvl::SurveyConfig

namespace Tvl::Decode {

// The sonar's own sensor set-up ("<SystemCfg>" of cfg_sensor.xml, embedded in a recording)
// as a survey configuration: one vessel with positioning, motion and the multibeam, or no
// vessel when one of the three is missing.
class WASSPSensorConfigReader
{
public:
    struct Sensor
    {
        int id = 0;
        unsigned types = 0;
        unsigned validity = 0;
        int slot = 0;
        double latency = 0.0;
        double rollBias = 0.0;
        double pitchBias = 0.0;
        double yawBias = 0.0;
        double forward = 0.0;
        double starboard = 0.0;
        double down = 0.0;
    };

    // Sensor type bits.
    static constexpr unsigned Roll = 0x01;
    static constexpr unsigned Pitch = 0x02;
    static constexpr unsigned Heave = 0x04;
    static constexpr unsigned Heading = 0x10;
    static constexpr unsigned Transducer = 0x20;
    static constexpr unsigned Position = 0x40;

    // Validity bits.
    static constexpr unsigned Enabled = 0x01;
    static constexpr unsigned OffsetsValid = 0x02;
    static constexpr unsigned RollBiasValid = 0x04;
    static constexpr unsigned PitchBiasValid = 0x08;
    static constexpr unsigned YawBiasValid = 0x10;

    WASSPSensorConfigReader(QByteArray configuration, int unused);
    ~WASSPSensorConfigReader();

    std::shared_ptr<SurveyConfig::SurveyConfiguration> read();

    // Whether "<SystemCfg>" was found and parsed without an XML error by the last read.
    bool isValid() const { return m_valid; }
    const std::vector<Sensor> &sensors() const { return m_sensors; }

private:
    void readSensors();
    bool buildVehicle(SurveyConfig::Vehicle &vehicle) const;

    QByteArray m_bytes;
    std::vector<Sensor> m_sensors;
    bool m_valid = false;
};

} // namespace Tvl::Decode
