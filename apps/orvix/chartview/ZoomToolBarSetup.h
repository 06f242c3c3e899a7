#pragma once

#include <QString>

#include <array>

// The predefined scales of the chart's zoom tool bar: actions A to G and Z.
struct ZoomToolBarSetup
{
    static constexpr int actionCount = 8;

    std::array<double, actionCount> scales {50000.0, 25000.0, 10000.0, 5000.0, 2000.0, 1000.0,
        500.0, 500000.0};
    std::array<bool, actionCount> visible {true, true, true, true, true, true, true, true};

    bool operator==(const ZoomToolBarSetup &other) const;
    bool operator!=(const ZoomToolBarSetup &other) const { return !(*this == other); }

    // One line: the tag, the eight flags, then the eight scales with two decimals.
    QString toString() const;
    // A line of any other shape leaves the block as it was; a scale that is not a
    // positive number keeps its old value, since a zero scale breaks the view.
    // True when the line was taken.
    bool fromString(const QString &text);

    // "A".."G", "Z".
    static QChar actionLetter(int index);
};
