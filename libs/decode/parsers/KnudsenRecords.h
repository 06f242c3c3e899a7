#pragma once

#include <QtGlobal>

// What the Knudsen protocol cores read out of one record; all zero and not valid when the
// record does not qualify.
namespace Tvl::Decode {

struct KnudsenPosition
{
    bool valid = false;
    double time = 0.0;
    bool projected = false;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    qint32 mode = 0;
};

struct KnudsenMotion
{
    bool valid = false;
    double pitch = 0.0;
    double roll = 0.0;
    double heave = 0.0;
    double heading = 0.0;
    double time = 0.0;
};

struct KnudsenDraft
{
    bool valid = false;
    double time = 0.0;
    double draft = 0.0;
};

struct KnudsenEventMark
{
    bool valid = false;
    quint16 fixNumber = 0;
};

} // namespace Tvl::Decode
