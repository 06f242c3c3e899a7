#pragma once

#include "project/LinePair.h"

#include <QString>

#include <cstdint>
#include <vector>

// One head of a multibeam system or one laser scanner head that is calibrated. The vehicles
// are named by their position in the project's vehicle lists, which stay in place while
// transducers exist.
class Transducer
{
public:
    virtual ~Transducer() = default;

    std::vector<sLinePair> pairs;
    std::vector<CalCombi> combinations;
    // At most 8 characters.
    QString name;
    int32_t observationSystemId = 0;
    // 4 multibeam, 8 laser.
    int32_t systemKind = 0;
    int32_t observationId = 0;
    int32_t transducerId = 0;
    int32_t slotId = 0;
    int32_t secondaryHead = 0;
    int vehicleIndex = 0;
};
