#pragma once

#include <QtGlobal>

#include <array>

namespace Tvl::Decode {

// What one iXblue standard binary telegram held; fields stay zero or false unless filled.
struct IXBlueNavRecord
{
    struct Gnss
    {
        bool valid = false;
        double time = 0.0;
        qint32 gnssId = 0;
        double latitude = 0.0;
        double longitude = 0.0;
        // Altitude plus geoidal separation.
        double height = 0.0;
        qint32 quality = 0;
        float longitudeSd = 0.0F;
        float latitudeSd = 0.0F;
        float altitudeSd = 0.0F;
        float geoidSeparation = 0.0F;
    };

    static constexpr int gnssSlotCount = 3;

    bool valid = false;
    bool checksumOk = false;
    bool dateValid = false;
    // Seconds of the day, or seconds since 1970 once the telegram carried a date.
    double time = 0.0;

    bool attitudeValid = false;
    float pitch = 0.0F;
    float roll = 0.0F;
    float heading = 0.0F;

    bool attitudeSdValid = false;
    float pitchSd = 0.0F;
    float rollSd = 0.0F;
    float headingSd = 0.0F;

    bool heaveValid = false;
    float heave = 0.0F;
    float heaveNoFilter = 0.0F;

    bool smartHeaveDelayed = false;
    double smartHeaveTime = 0.0;
    // The smart heave value; also in heave when it is valid at the telegram time.
    float smartHeave = 0.0F;

    bool positionValid = false;
    double latitude = 0.0;
    double longitude = 0.0;
    double altitude = 0.0;
    bool altitudeIsGeoidal = false;

    qint32 insStatus = 0;

    bool positionSdValid = false;
    float eastSd = 0.0F;
    float northSd = 0.0F;
    float altitudeSd = 0.0F;

    std::array<Gnss, gnssSlotCount> gnss {};
};

} // namespace Tvl::Decode
