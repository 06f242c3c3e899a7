#pragma once

#include <QString>

#include <cstdint>

class QXmlStreamReader;
class QXmlStreamWriter;

namespace Tvl::SurveyConfig {

// Placement of a 3-D model of the vehicle.
struct VehicleShape3D
{
    struct Axes
    {
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;

        bool operator==(const Axes &other) const
        {
            return x == other.x && y == other.y && z == other.z;
        }
    };

    int32_t mode = 1;
    QString fileName;
    Axes translate;
    Axes rotate;
    Axes scale { 1.0, 1.0, 1.0 };

    void writeXml(QXmlStreamWriter &writer) const;
    // On the start element "VehicleShape3D"; the record is taken over only
    // when the element holds "Mode". Reads the element completely.
    bool readXml(QXmlStreamReader &reader);

    bool operator==(const VehicleShape3D &other) const;
    bool operator!=(const VehicleShape3D &other) const { return !(*this == other); }
};

} // namespace Tvl::SurveyConfig
