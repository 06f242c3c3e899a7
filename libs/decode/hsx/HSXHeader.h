#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <optional>
#include <vector>

namespace Tvl::Decode::Hsx {

// Device flag bits as the suite reads them.
constexpr int DeviceSounder = 0x1;
constexpr int DevicePosition = 0x4;
constexpr int DeviceHeading = 0x20;
constexpr int DeviceTide = 0x40;
constexpr int DeviceMotion = 0x200;
// Multibeam sonar flag bits.
constexpr int SonarTwoHeads = 0x4;
constexpr int SonarLaser = 0x80;

struct HSXOffset
{
    int device = 0;
    int type = 0; // 0 antenna, 1 heading, 2 motion, 3 first head, 4 second head
    double starboard = 0.0;
    double forward = 0.0;
    double vertical = 0.0;
    double yaw = 0.0;
    double roll = 0.0;
    double pitch = 0.0;
    double latency = 0.0;
};

struct HSXDevice
{
    int number = 0;
    int flags = 0;
    bool enabled = false;
    QString name;
    std::vector<HSXOffset> offsets;
};

struct HSXMultibeam
{
    int device = 0;
    int sonarType = 0;
    int sonarFlags = 0;
    int dataFlags = 0;
    int extra1 = 0;
    int extra2 = 0;
    double firstBeamAngle = 0.0;
    double angleIncrement = 0.0;
};

// The keyword lines before "EOH" of an HSX file or its companion survey file: date, units,
// devices with their offsets, multibeam set-ups, sound-velocity samples and draft.
class HSXHeader
{
public:
    void parse(const QStringList &lines);

    QStringList lines;
    QDate date;
    bool surveyParametersPresent = false;
    int surveyUnit = 0;
    bool unitsPresent = false;
    double horizontalUnitFactor = 0.0;
    double draft = 0.0;
    std::vector<std::array<double, 3>> soundVelocitySamples;
    std::map<int, HSXDevice> devices;
    std::map<int, std::pair<int, QString>> deviceNames; // flags, name
    std::vector<HSXOffset> oldOffsets;
    std::map<int, HSXMultibeam> multibeams;
    std::map<int, double> latencies;

    // The suite unit code of the horizontal distances.
    int unitCode() const;
    int headCount() const;
    double latency(int device) const;
    const HSXMultibeam *multibeam(int device) const;
    std::map<int, HSXDevice> devicesInMetres() const;
    std::optional<HSXOffset> offset(int device, int type) const;

private:
    void parseLine(const QString &line, QString &dateText);
};

} // namespace Tvl::Decode::Hsx
