#pragma once

#include "grid/export/BufferedLineWriter.h"
#include "grid/export/GridExportSettings.h"
#include "grid/export/IGridExporter.h"
#include "grid/export/SelectionPolygons.h"

#include <memory>


namespace Tvl::Util {
class FileReplacement;
}

namespace Tvl::GDALWrapper {
class StagedOutput;
}

namespace Tvl::Math {
struct Rect2D;
}

namespace Tvl::Grid {
class Cell;
class ToolCellFinder;
}

namespace Tvl::Grid::Export {

// The own text formats: one output file per run, written cell by cell through the line
// writer, and its KML overlay where asked. The file replaces an earlier one only when it is
// complete; a failed, cancelled or unwritable export, or a refused overlay, leaves the earlier
// file and overlay as they were.
class GridExporterTvlBase : public IGridExporter
{
public:
    GridExporterTvlBase();
    ~GridExporterTvlBase() override;
    GridExporterTvlBase(const GridExporterTvlBase &) = delete;
    GridExporterTvlBase &operator=(const GridExporterTvlBase &) = delete;

    int init(const GridExportSettings &settings, IPingDataProvider *provider) override;
    bool run(Grid &grid, const QList<Math::PolyLine3D> &polygons, const QString &suffix,
        Util::IProgress *progress) override;
    int stepCount() const override { return 1; }
    QString errorText() const override { return m_errorText; }
    virtual QString formatName() const = 0;

protected:
    virtual bool writeCells(Grid &grid, Util::IProgress *progress) = 0;
    virtual bool needsSoundings() const = 0;

    bool openFile(const QString &path);
    // Commits the file when keep is set, else drops it; false when the commit failed.
    bool closeFile(bool keep);
    QIODevice &device();

    // The union of the polygons' bounds, unbounded without polygons.
    Math::Rect2D selectionBounds() const;
    // Reports a percentage that changed; true when the user cancelled.
    static bool reportProgress(Util::IProgress *progress, int percent, int &last);
    // Value x multiplier of a cell for the cell-statistics formats; false for a cell that
    // is not written (no value, or a difference without reference cell).
    bool cellValue(const Cell &cell, ToolCellFinder *reference, int32_t column, int32_t row,
        double &value) const;
    std::unique_ptr<ToolCellFinder> referenceFinder(Grid &grid) const;

    GridExportSettings m_settings;
    SelectionPolygons m_polygons;
    IPingDataProvider *m_provider = nullptr;
    BufferedLineWriter m_writer;

private:
    // The KML overlay written beside the run's output, staged in staged to be moved in after it;
    // none where it does not apply. False with the error text where it was refused.
    bool stageOverlay(Grid &grid, const QString &suffix, std::unique_ptr<GDALWrapper::StagedOutput> &staged);

    std::unique_ptr<Util::FileReplacement> m_file;
    QString m_errorText;
};

} // namespace Tvl::Grid::Export
