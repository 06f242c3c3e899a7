#pragma once

#include "decode/formats/Setup.h"
#include "math/CRSDef.h"

#include <QObject>
#include <QString>

#include <memory>
#include <mutex>

namespace Tvl::OrvixShared::ItFmt {

class Formatter;

// The process-wide state that every item formatter follows: the item
// formatting set-up, the coordinate reference system of the applied survey
// configuration and the short name of its linear unit. One per process,
// created on first use, never deleted.
class Control : public QObject
{
    Q_OBJECT

public:
    static Control &instance();

    // A formatter already set to the current set-up and system; later changes
    // reach it queued, in its own thread.
    std::shared_ptr<Formatter> createFormatter(QObject *parent = nullptr);

    // Stores the set-up, then tells every formatter, changed or not.
    void setSetup(const Setup &setup);
    Setup setup() const;

    // Stores the system and its unit text, then tells every formatter.
    void setCRS(const Math::CRSDef &crs);
    Math::CRSDef crs() const;
    // The name of the system's linear unit, after the PROJ.4 unit nearest in size.
    QString unitText() const;

signals:
    void updatedSetup(const Tvl::OrvixShared::ItFmt::Setup &setup);
    void updatedCRS(const Tvl::Math::CRSDef &crs);

private:
    Control();
    ~Control() override;

    mutable std::mutex m_mutex;
    Setup m_setup;
    Math::CRSDef m_crs;
    QString m_unitText;
};

} // namespace Tvl::OrvixShared::ItFmt
