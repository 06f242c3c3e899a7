#pragma once

#include "data/results/VehiclePosResult.h"

#include <deque>

// The newest vehicle positions of one vehicle of an aligned group, oldest first; at most
// capacity are kept, a new one replacing the oldest.
struct VehiclePosBuffer
{
    static constexpr std::size_t capacity = 500;

    std::deque<Tvl::Data::VehiclePosResult> results;
    double lastTime = 0.0;
    int vehicleId = 0;
    bool isVessel = false;

    void push(const Tvl::Data::VehiclePosResult &result);
};
