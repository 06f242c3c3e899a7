/*
 * Samples a grid attribute along chosen lines and writes one text file per line. The selected ids
 * are resolved once into entries with a name, a geometry and a path, and both the overwrite
 * question and the run use that same list. For an entry, the run opens the file, samples the line
 * at even spacing, treats the samples without data, writes and closes. A failed file is noted and
 * the run goes on, while a cancel ends it.
 */
#include "export/ProfileExport.h"

#include "export/PointExport.h"
#include "export/ProfileExporterTvlASCII.h"

#include "grid/tools/ToolCellAttributeReader.h"
#include "math/ScalarMath.h"
#include "math/StationedLine.h"
#include "planning/geolocators/GLCollectionWrapper.h"
#include "planning/geolocators/GeoLocCollection.h"
#include "project/ProjectManagement.h"
#include "util/FilePaths.h"
#include "util/IProgress.h"
#include "util/ProgressStepRelay.h"

#include <QFile>

#include <cmath>
#include <set>

// The writer gets the member copies, not the arguments; they are declared before it and so outlive
// it. The project is held by reference and must outlive this object.
ProfileExport::ProfileExport(
    const ProfileExportOptions &options, ProjectManagement &project, const Tvl::Math::CRSDef &crs)
    : m_options(options)
    , m_project(project)
    , m_crs(crs)
    , m_writer(std::make_unique<ProfileExporterTvlASCII>(options.format))
{
    m_writer->init(m_options, m_crs);
}

// Defined here because the header only forward-declares IProfileExporter, and unique_ptr needs the
// complete type to delete it.
ProfileExport::~ProfileExport() = default;

// Exactly 0 selects the automatic spacing: a cell size of 1.5 gives 0.5. A negative or non-finite
// result becomes 0, which run reports as an error.
double ProfileExport::spacingFor(double interval, double cellSize)
{
    const double spacing = interval == 0.0 ? cellSize / 3.0 : interval;
    // A spacing that is not a positive number would never end the walk along the line.
    return std::isfinite(spacing) && spacing > 0.0 ? spacing : 0.0;
}

// A length of 10 with spacing 3 gives samples at 0, 3, 6 and 9; the line's end gets one only if a
// step lands on it. A line without segments gives no samples and does not count as cancelled.
std::vector<ProfileSample> ProfileExport::sampleLine(const Tvl::Math::PolyLine3D &line, double spacing,
    const AttributeAt &attributeAt, Tvl::Util::IProgress *progress, bool &cancelled)
{
    cancelled = false;
    std::vector<ProfileSample> samples;
    const Tvl::Math::StationedLine stationed(line);
    if (stationed.segments().empty() || !(spacing > 0.0))
        return samples;
    const double length = stationed.totalLength();
    for (double s = 0.0; length >= s; s += spacing) {
        const Tvl::Math::Point3D p = stationed.pointAt(0.0, s);
        samples.push_back({ p.x, p.y, attributeAt(p.x, p.y), s });
        if (progress && progress->isCancelled()) {
            cancelled = true;
            break;
        }
    }
    return samples;
}

// Trimming comes first, so trimmed ends are not filled later. With E for empty, E 4 E E 10 E at
// even steps is trimmed to 4 E E 10; dropping then leaves 4 10, and interpolating gives 4 6 8 10.
// Without trimming, interpolation leaves the outer E values as they are, having a neighbour on one
// side only.
void ProfileExport::handleEmptySamples(std::vector<ProfileSample> &samples, const ProfileExportOptions &options)
{
    if (samples.empty())
        return;
    if (options.ignoreEmptyCellsAtEnds) {
        size_t first = 0;
        while (first < samples.size() && samples[first].isEmpty())
            ++first;
        size_t end = samples.size();
        // The bound at first stops the count when every sample is empty; the result is then an
        // empty list.
        while (end > first && samples[end - 1].isEmpty())
            --end;
        samples = std::vector<ProfileSample>(samples.begin() + long(first), samples.begin() + long(end));
    }
    switch (options.emptyCellHandling) {
    case ProfileExportOptions::DropEmpty: {
        std::vector<ProfileSample> kept;
        for (const ProfileSample &s : samples) {
            if (!s.isEmpty())
                kept.push_back(s);
        }
        samples.swap(kept);
        break;
    }
    case ProfileExportOptions::InterpolateEmpty: {
        // Index of the last sample with data, -1 until one is found, so a leading gap is not
        // interpolated.
        long previous = -1;
        for (long i = 0; i < long(samples.size()); ++i) {
            if (samples[size_t(i)].isEmpty())
                continue;
            if (previous >= 0 && i - previous > 1) {
                const ProfileSample &a = samples[size_t(previous)];
                const ProfileSample &b = samples[size_t(i)];
                for (long k = previous + 1; k < i; ++k)
                    samples[size_t(k)].value =
                        Tvl::Math::interpolateLinear(a.along, b.along, a.value, b.value, samples[size_t(k)].along, false);
            }
            previous = i;
        }
        break;
    }
    case ProfileExportOptions::FillEmpty:
        for (ProfileSample &s : samples) {
            if (s.isEmpty())
                s.value = options.emptyZValue;
        }
        break;
    // Other modes leave emptyValue in the samples, and the writer receives it.
    default:
        break;
    }
}

// Names are compared before suffix and extension, which are the same for all entries. "Line",
// "Line", "Line-1" become "Line", "Line-1", "Line-1-1". Files already on disk play no part here;
// existingFilesText looks for those.
void ProfileExport::assignFilePaths(
    std::vector<ProfileEntry> &entries, const ProfileExportOptions &options, const QString &extension)
{
    std::set<QString> used;
    for (ProfileEntry &entry : entries) {
        QString base = Tvl::Util::sanitizeFileName(entry.name);
        if (base.isEmpty())
            base = QStringLiteral("Noname-ID%1").arg(entry.id);
        QString candidate = base;
        for (int k = 1; used.count(candidate) != 0; ++k)
            candidate = base + QStringLiteral("-%1").arg(k);
        used.insert(candidate);
        QString name = candidate;
        if (options.useSuffix)
            name += Tvl::Util::sanitizeFileName(options.suffix);
        name += QLatin1Char('.') + extension;
        entry.filePath = Tvl::Util::joinPath(options.outputFolder, name);
    }
}

// Ids that are not found, or planned lines without geometry, are left out without an error. A
// selection method other than 0 or 1 gives no entries.
void ProfileExport::buildEntries()
{
    if (m_built)
        return;
    m_built = true;
    if (m_options.selectionMethod == 0) {
        Tvl::GL::GLCollectionWrapper &wrapper = m_project.geoLocators();
        // The lock is held while name and shape are copied into the entries, so nothing refers to
        // the collection's items after the unlock. The unlock below is also reached when the
        // collection is null.
        const Tvl::GL::GeoLocCollection *collection = wrapper.lockCollection(true);
        for (int id : m_options.selectionIds) {
            const Tvl::GL::GeoLocator *item = collection ? collection->findById(id) : nullptr;
            if (!item)
                continue;
            ProfileEntry entry;
            entry.id = id;
            entry.name = item->description();
            entry.line = item->shape();
            // A ring is exported without its closing segment.
            if (entry.line.isClosed())
                entry.line.removeLast();
            m_entries.push_back(entry);
        }
        wrapper.unlockAndNotify();
    } else if (m_options.selectionMethod == 1) {
        for (int id : m_options.selectionIds) {
            // The project's own lines by id; with the other source only its fixed line exists.
            const Tvl::Planning::PlannedLine *line = m_project.projectSettings().plannedLineMode == 1
                ? m_project.plannedLines().fileLines().findLine(id)
                : m_project.plannedLines().getActiveLine(id);
            if (!line || !line->hasGeometry())
                continue;
            ProfileEntry entry;
            entry.id = id;
            entry.name = line->name();
            entry.line = line->geometry().toPolyLine(false);
            m_entries.push_back(entry);
        }
    }
    assignFilePaths(m_entries, m_options, m_writer->fileExtension());
}

const std::vector<ProfileEntry> &ProfileExport::entries()
{
    buildEntries();
    return m_entries;
}

QString ProfileExport::existingFilesText()
{
    QStringList existing;
    for (const ProfileEntry &entry : entries()) {
        if (QFile::exists(entry.filePath))
            existing.append(entry.filePath);
    }
    return PointExport::existingFilesText(existing);
}

// Errors and the removed file are reset, so a further run reports its own results, while the
// entries are reused.
int ProfileExport::run(Tvl::Util::IProgress *progress)
{
    m_errors.clear();
    m_removedIncomplete.clear();
    if (progress)
        progress->setProgress(0);
    buildEntries();
    const int steps = int(m_entries.size());
    Tvl::Util::ProgressStepRelay relay(progress, std::max(1, steps));
    const double spacing = spacingFor(m_options.interval, m_project.getGrid().cellSize());
    // Checked before a file is opened, so an unusable interval leaves nothing on disk.
    if (spacing <= 0.0) {
        m_errors.append(QStringLiteral("The point interval must be above 0."));
        return 0;
    }
    Tvl::Grid::ToolCellAttributeReader reader(m_project.getGrid(), m_options.gridCellAttribute);
    const AttributeAt attributeAt = [&reader](double x, double y) { return reader.attributeAt(x, y); };
    int written = 0;
    bool cancelled = false;
    for (const ProfileEntry &entry : m_entries) {
        if (!m_writer->open(entry.filePath)) {
            m_errors.append(QStringLiteral("Could not create '%1'.").arg(entry.filePath));
            continue;
        }
        ProfileData data;
        data.line = entry.line;
        // A line that yields no samples still goes to the writer and counts as written if that
        // succeeds.
        data.samples = sampleLine(entry.line, spacing, attributeAt, progress, cancelled);
        bool ok = !cancelled;
        if (ok) {
            handleEmptySamples(data.samples, m_options);
            ok = m_writer->writeProfile(entry.name, data, &relay);
            // A failed write counts as a cancel if the progress was stopped; otherwise it is
            // reported as an error below.
            cancelled = !ok && progress && progress->isCancelled();
        }
        // Closed before any removal, since Windows may refuse to delete an open file. A failed
        // close also marks the file as not written.
        const bool closed = m_writer->close();
        if (cancelled) {
            // A cut profile would pass for a whole one under its final name.
            QFile::remove(entry.filePath);
            m_removedIncomplete = entry.filePath;
            break;
        }
        if (!ok || !closed) {
            m_errors.append(QStringLiteral("Could not write '%1'.").arg(entry.filePath));
            QFile::remove(entry.filePath);
        } else {
            ++written;
        }
        // Held at the last step: with three entries it does not go past 2.
        if (relay.nStep < steps - 1)
            ++relay.nStep;
        // A cancel noticed here comes after the file was finished, so that file is kept and no
        // incomplete one is named.
        if (progress && progress->isCancelled()) {
            cancelled = true;
            break;
        }
    }
    // Two files written and a cancel in the third give -2. A cancel in the first gives 0, the same
    // as nothing written; removedIncompleteFile then tells them apart.
    return cancelled ? -written : written;
}
