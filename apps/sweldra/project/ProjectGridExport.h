#pragma once

#include "grid/export/GridExportSettings.h"
#include "math/PolyLine3D.h"

#include <QList>
#include <QString>

class ProjectManagement;

namespace Tvl::Util {
class IProgress;
}

// One export of the project grid through the exporter its settings name, with the project's
// soundings for the formats that write them.
class ProjectGridExport
{
public:
    ProjectGridExport(ProjectManagement &project, const Tvl::Grid::Export::GridExportSettings &settings);

    // areas: export areas, none for the whole grid. True on success; errorText says why not.
    bool run(const QList<Tvl::Math::PolyLine3D> &areas, Tvl::Util::IProgress *progress);
    const QString &errorText() const { return m_errorText; }

private:
    ProjectManagement &m_project;
    Tvl::Grid::Export::GridExportSettings m_settings;
    QString m_errorText;
};
