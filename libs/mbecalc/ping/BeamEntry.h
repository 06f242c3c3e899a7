#pragma once

#include "math/Point3D.h"

#include <cstdint>

namespace Tvl::MbeCalc {

// One beam of a ping in the footprint computation. Angles in degrees,
// times in seconds since 1970, offsets in the projection's coordinate units.
struct BeamEntry
{
    // Low byte: rejection marks of the processing; any of them set means the
    // beam is no valid sounding.
    static constexpr std::uint16_t BlockedRawInvalid = 0x0001;
    static constexpr std::uint16_t BlockedByLimit = 0x0002;
    static constexpr std::uint16_t Unsolved = 0x0004;
    static constexpr std::uint16_t NoDetection = 0x0008;
    static constexpr std::uint16_t NavigationFlagged = 0x0010;
    static constexpr std::uint16_t RejectionMask = 0x00FF;
    // High byte: bits as delivered by the sonar or scanner.
    static constexpr std::uint16_t SonarInvalid = 0x0100;
    static constexpr std::uint16_t LaserClass1 = 0x0800;
    static constexpr std::uint16_t LaserClass2 = 0x1000;
    static constexpr std::uint16_t LaserClass3 = 0x2000;

    // Across and along track as delivered; delta y and delta x of a
    // Cartesian laser point.
    float beamAngle = 0.0f;
    float tiltAngle = 0.0f;
    float verticalCorrection = 0.0f;
    float intensity = 0.0f;
    float quality = 0.0f;
    // Subtracted from txTime to give the ping time.
    float txTimeOffset = 0.0f;
    double txTime = 0.0;
    // Delta z of a Cartesian laser point.
    double oneWayTravelTime = 0.0;
    std::uint16_t beamNumber = 0;
    std::uint16_t flags = 0;
    // From the transmit position: east, north, up.
    float offsetE = 0.0f;
    float offsetN = 0.0f;
    float offsetU = 0.0f;
    // Clockwise from grid north, 0..360.
    float azimuth = 0.0f;
    // From the downward vertical.
    float launchAngle = 0.0f;
    // Added to oneWayTravelTime for tracing.
    float travelTimeCorrection = 0.0f;
    std::uint8_t sector = 0;
    std::uint8_t detectionClass = 0;
    std::uint8_t portSide = 0;
    std::uint8_t cartesian = 0;
    float thu = 0.0f;
    float tvu = 0.0f;
    Math::Point3D txPosition;
    float txPitch = 0.0f;
    float txRoll = 0.0f;
    float txHeading = 0.0f;
    float txHeave = 0.0f;
    Math::Point3D rxPosition;
    float rxPitch = 0.0f;
    float rxRoll = 0.0f;
    float rxHeading = 0.0f;
    float rxHeave = 0.0f;

    bool isValidSounding() const { return (flags & RejectionMask) == 0; }
    // txPosition + (offsetE, offsetN, offsetU + verticalCorrection).
    Math::Point3D footprintPosition() const;
    // Seconds since 1970.
    double pingTime() const { return txTime - txTimeOffset; }
};

} // namespace Tvl::MbeCalc
