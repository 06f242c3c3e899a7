#pragma once

#include "data/IData.h"

#include <QtGlobal>

// A sounding item (multibeam, single-beam or laser) waiting for the
// navigation that covers it.
struct PendingPing
{
    // The time window of the beams, less the system's latency.
    double startTime = 0.0;
    double endTime = 0.0;
    Tvl::Data::IData_Ptr item;
    // Ping number of a multibeam or single-beam item, packet number of a
    // laser item; 0 for anything else.
    quint32 pingNumber = 0;
    double decodedTime = 0.0;
    // When its packet arrived, on the counter that never steps.
    double arrivalSteady = 0.0;

    static PendingPing fromItem(const Tvl::Data::IData_Ptr &item, double latency);
};
