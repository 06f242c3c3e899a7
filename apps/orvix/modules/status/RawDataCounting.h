#pragma once

#include "acquisition/items/RawDataCounter.h"
#include "acquisition/items/RawDataStatus.h"

#include <QtGlobal>

// Counting into the maps of a raw data status. Entries are created with
// zero counters on first use; counting never changes their id field.

// One packet of a device: its bytes at its clock time.
void countDevicePacket(
    Tvl::OrvixShared::RawDataStatus &status, qint32 deviceId, double time, qint64 byteCount);
// One published item of a system and raw-data kind at its arrival time.
void countSystemItem(
    Tvl::OrvixShared::RawDataStatus &status, qint32 systemId, qint32 kind, double time);

// Packets or items per second over the counter's last window; 0 unless the
// window's start and end times are both set and differ.
double counterRate(const Tvl::OrvixShared::RawDataCounter &counter);
// A system's items per second: the rates of its kinds summed.
double systemItemRate(const Tvl::OrvixShared::RawDataStatus::CountersByKind &kinds);
