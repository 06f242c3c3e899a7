#pragma once

#include <QString>

// The line the program writes to standard output at start: a fixed WGS 84 position transformed
// to the Dutch national grid, beside the values it should give.
class CoordinateSelfTest
{
public:
    static QString line();
    static void write();
};
