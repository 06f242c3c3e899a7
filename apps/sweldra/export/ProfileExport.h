#pragma once

#include "export/ProfileData.h"
#include "export/ProfileEntry.h"
#include "export/ProfileExportOptions.h"

#include "math/CRSDef.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class IProfileExporter;
class ProjectManagement;

namespace Tvl::Util {
class IProgress;
}

// One profile export: a text file per chosen line with a grid attribute sampled along it.
class ProfileExport
{
public:
    using AttributeAt = std::function<double(double x, double y)>;

    ProfileExport(const ProfileExportOptions &options, ProjectManagement &project, const Tvl::Math::CRSDef &crs);
    virtual ~ProfileExport();
    ProfileExport(const ProfileExport &) = delete;
    ProfileExport &operator=(const ProfileExport &) = delete;

    // The output files that exist already, as the overwrite question lists them; empty when none.
    QString existingFilesText();
    // The number of profiles written, negated after a cancel; 0 when none was written.
    int run(Tvl::Util::IProgress *progress);

    const std::vector<ProfileEntry> &entries();
    // Files that could not be created or written, one line each.
    const QStringList &errors() const { return m_errors; }
    // The file a cancel cut short; it is removed.
    const QString &removedIncompleteFile() const { return m_removedIncomplete; }

    // 0 gives a third of the cell size; 0 back when no usable spacing results.
    static double spacingFor(double interval, double cellSize);
    // Samples from chainage 0 in steps of spacing while within the line; cancelled set when the
    // progress asked to stop.
    static std::vector<ProfileSample> sampleLine(const Tvl::Math::PolyLine3D &line, double spacing,
        const AttributeAt &attributeAt, Tvl::Util::IProgress *progress, bool &cancelled);
    static void handleEmptySamples(std::vector<ProfileSample> &samples, const ProfileExportOptions &options);
    // File names for the entries in order: file-safe names made unique, "Noname-ID<id>" for an
    // empty one, the suffix and the extension.
    static void assignFilePaths(std::vector<ProfileEntry> &entries, const ProfileExportOptions &options,
        const QString &extension);

private:
    void buildEntries();

    ProfileExportOptions m_options;
    ProjectManagement &m_project;
    Tvl::Math::CRSDef m_crs;
    std::vector<ProfileEntry> m_entries;
    bool m_built = false;
    std::unique_ptr<IProfileExporter> m_writer;
    QStringList m_errors;
    QString m_removedIncomplete;
};
