#pragma once

#include "data/ItemValue.h"
#include "decode/formats/Setup.h"
#include "math/CRSDef.h"

#include <QObject>
#include <QString>

namespace Tvl::OrvixShared::ItFmt {

struct LinearUnit
{
    double size = 1.0;
    QString name;
    QString abbreviation;
};

// The unit of the system as its spatial reference reports it, named after the PROJ.4 unit
// nearest in size.
LinearUnit crsLinearUnit(const Math::CRSDef &crs);

// Turns item values into display text: picks the quantity kind from the item id, converts
// into the chosen display unit, writes coordinates in the chosen form and adds the unit
// suffix. Not locked: set-up and system changes arrive as queued calls in its own thread.
class Formatter : public QObject
{
    Q_OBJECT

public:
    explicit Formatter(QObject *parent = nullptr);

    void applySetup(const Setup &setup);
    void applyCRS(const Math::CRSDef &crs);
    Setup setup() const;

    QString toText(const Data::ItemValue &value) const;
    QString toText(const Data::ItemValue &value, int32_t unit) const;
    // Unit 0 means the kind's display unit.
    QString formatValue(const Data::ItemValue &value, int32_t unit) const;
    QString formatNumber(const Data::ItemValue &value, int32_t kind, int32_t unit) const;
    QString unitSuffix(const Data::ItemValue &value, int32_t kind, int32_t unit) const;
    QString unitText(const Data::ItemValue &value, int32_t kind) const;
    int32_t defaultUnit(int32_t kind) const;
    // From one unit code to another, the CRS units taking the system's factor; 1 when
    // either code is 0.
    double conversionFactor(int32_t fromUnit, int32_t toUnit) const;
    QString dateFormat() const;

    QString crsUnitSuffix() const;
    QString crsUnitName() const;
    double crsFactor() const;

signals:
    void formatChanged();

private:
    QString m_crsUnitSuffix;
    QString m_crsUnitName;
    double m_crsFactor = 1.0;
    Math::CRSDef m_crs;
    Setup m_setup;
};

} // namespace Tvl::OrvixShared::ItFmt
