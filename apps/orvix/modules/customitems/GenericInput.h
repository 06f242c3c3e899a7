#pragma once

#include "modules/customitems/TimeWindowBuffer.h"

#include <QByteArray>

// One input of a generic item: the samples of one item value within its
// window, reduced to one number by the data mode.
class GenericInput
{
public:
    enum eDataMode : int
    {
        Actual = 0,
        Mean = 1,
        Oldest = 2,
        Median = 3,
        Smallest = 4,
        Largest = 5,
        BufferTime = 6
    };

    // Mode 0 keeps only the newest sample, whatever the period says.
    void setup(const QByteArray &typedKey, int mode, double period);
    const QByteArray &key() const { return m_key; }
    int mode() const { return m_mode; }

    void add(double value, double time) { m_window.add(value, time); }
    // Puts the mode's number into value() and gives its data time; 0 (value
    // untouched) without samples or for an unknown mode.
    double reduce();
    double value() const { return m_value; }
    // Bound by reference into the formula.
    double *valueSlot() { return &m_value; }

private:
    QByteArray m_key;
    int m_mode = Actual;
    double m_value = 0.0;
    TimeWindowBuffer m_window;
};
