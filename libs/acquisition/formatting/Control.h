#pragma once

#include "math/CRSDef.h"

#include <QObject>
#include <QString>
#include <mutex>

namespace Tvl::OrvixShared::ItFmt {

// The process-wide state that every item formatter follows: the coordinate
// reference system of the applied survey configuration and the short name of
// its linear unit. One per process, created on first use, never deleted.
class Control : public QObject
{
    Q_OBJECT

public:
    static Control &instance();

    // Stores the system and its unit text, then tells every formatter.
    void setCRS(const Math::CRSDef &crs);
    Math::CRSDef crs() const;
    QString unitText() const;

signals:
    void updatedCRS(const Tvl::Math::CRSDef &crs);

private:
    Control();
    ~Control() override;

    mutable std::mutex m_mutex;
    Math::CRSDef m_crs;
    QString m_unitText;
};

// The short PROJ.4 name of the system's linear unit; the name of the unit of
// factor 1 when no known unit has the system's factor.
QString linearUnitText(const Math::CRSDef &crs);

} // namespace Tvl::OrvixShared::ItFmt
