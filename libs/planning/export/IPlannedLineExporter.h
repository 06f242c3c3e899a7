#pragma once

#include "math/CRSDef.h"
#include "math/PolyLine3D.h"
#include "planning/export/PlannedLineExportSettings.h"

#include <QString>

namespace Tvl::Planning {

class PlannedLineList;

// One output format of planned lines, known by its format id.
class IPlannedLineExporter
{
public:
    virtual ~IPlannedLineExporter();

    virtual int formatId() const = 0;
    virtual QString name() const = 0;
    virtual QString fileFilter(bool withDescription) const = 0;
    virtual bool hasSettingsDialog() const;
    virtual bool exportsRoute() const;
    virtual bool setSettings(const Math::CRSDef &crs, const PlannedLineExportSettings &settings)
        = 0;
    // False, with the reason in errorString, when the file was not written whole.
    virtual bool exportLines(const PlannedLineList &lines) = 0;
    const QString &errorString() const { return m_error; }

    // All lines as one route: each line joined at the end nearer the route so far
    // (a tie keeps its direction) by a straight leg; nothing merged or dropped.
    static Math::PolyLine3D buildRoute(const PlannedLineList &lines);

protected:
    QString m_error;
};

} // namespace Tvl::Planning
