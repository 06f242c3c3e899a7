#pragma once

#include <QString>
#include <QVariantMap>

// The linkage of one bucket or grab shape: points A to G of the stick, links and cylinder,
// and X, the grab's reference point. Lengths in metres, angles in degrees.
struct ShapeParameters
{
    QString name;
    double AF = 5.713;
    double AB = 0.7046;
    double AE = 0.6563;
    double ED = 0.9792;
    double EF = 5.057;
    double DB = 0.944;
    double EG = 3.4836;
    double FG = 1.889;
    double DGMin = 2.608; // shortest cylinder
    double DGMax = 4.286; // longest cylinder
    double AEToArmAngle = 1.44;
    double HorEX = 0.3;
    double VerEX = 1.5;
    double HorGX = 0.3;
    double VerGX = 0.5;
    // Applied to the flow-meter value after the local offset.
    double ExtraScaleFactor = 1.0;

    // Every field under the prefix followed by its name ("P1_AF").
    void writeTo(QVariantMap &map, const QString &prefix) const;
    // Missing keys read as an empty name or 0, but 1 for the extra scale factor.
    void readFrom(const QVariantMap &map, const QString &prefix);
    // The single-shape keys of older settings: dimensions only, the rest stays.
    void readUnprefixed(const QVariantMap &map);

    // "Name" TAB name, then per line a label TAB the number with 5 decimals (AB, AE, AF, BD, DE,
    // EG, EF, FG, DG Min, DG Max, AE To Arm, Hor EX, Ver EX, Hor GX, Ver GX, Scale Factor).
    QString toText() const;
    // Exactly 34 parts split at tabs, line feeds, commas and apostrophes; otherwise false and
    // the shape unchanged.
    bool fromText(const QString &text);

    bool operator==(const ShapeParameters &other) const;
    bool operator!=(const ShapeParameters &other) const { return !(*this == other); }
};
