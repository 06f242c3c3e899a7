#pragma once

#include <QString>

class QSettings;

namespace Dredging {

// The mechanics of one clamshell grab: the arms and pivots that turn the distance between
// its upper and lower sheave block into the opening angle of the shells. Lengths in metres.
class GrabDefinition
{
public:
    GrabDefinition() = default;
    GrabDefinition(const GrabDefinition &) = default;
    GrabDefinition &operator=(const GrabDefinition &) = default;
    virtual ~GrabDefinition();

    // Identifies the grab, compared without regard to case. Blanks, commas, tabs and line
    // breaks separate the fields of the one-line form, so they are replaced on every entry.
    const QString &description() const { return m_description; }
    void setDescription(const QString &description);
    static QString cleanDescription(const QString &description);

    // Taken from the settings only when A and B are set and the description is not empty.
    bool isUsable() const;

    // "Description" TAB name, then "A".."F" and "OpenAngle" TAB value with 5 decimals, one per
    // line, no line feed after the last.
    QString toText() const;
    // Exactly 16 parts split at tabs and line feeds, read by position; otherwise false and the
    // definition unchanged.
    bool fromText(const QString &text);
    // The multi-line form with commas for line feeds and blanks for tabs.
    QString toLine() const;
    bool fromLine(const QString &line);
    // A group of the older definitions file; false when it holds no "Description".
    bool readFromIni(QSettings &file, const QString &group);

    void resetToDefault();

    // Degrees of the shell for the sheave-block distance x; 0 where the arms cannot meet.
    double shellAngle(double x) const;
    // Degrees opened beyond the closed position, x held between E and F; never negative.
    double openingAngle(double x) const;

    double a = 0.0; // upper sheave block pivot to shell pivot
    double b = 0.0; // lower sheave block pivot to shell pivot
    double c = 0.0; // pivot separation on the upper sheave block
    double d = 0.0; // pivot separation on the lower sheave block
    double e = 0.0; // sheave block distance, closed
    double f = 0.0; // sheave block distance, opened
    double openAngleThreshold = 5.0; // degrees from which the grab counts as open

private:
    QString m_description;
};

} // namespace Dredging
