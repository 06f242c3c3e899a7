#include "grid/export/GridExporterTvlUserDefined.h"

#include "decode/formats/FormatDef.h"
#include "geodesy/GeoTransform.h"
#include "grid/Grid.h"
#include "grid/Partition.h"
#include "grid/cells/Cell.h"
#include "grid/export/PartitionSoundings.h"
#include "grid/tools/PartitionIteratorArea.h"
#include "grid/tools/ToolCellFinder.h"
#include "math/Rect2D.h"

#include <QIODevice>
#include <QMetaType>

#include <algorithm>
#include <optional>

namespace Tvl::Grid::Export {

namespace {

constexpr int32_t Side = Partition::CellsPerSide;

enum Item
{
    Comment = 101,
    CentreX = 1001,
    CentreY = 1002,
    Mean = 1003,
    Shallowest = 1004,
    Deepest = 1005,
    HitCount = 1006,
    RejectCount = 1007,
    StandardDeviation = 1008,
    Confidence95 = 1009,
    Reference = 1010,
    MeanMinusRef = 1011,
    RefMinusMean = 1012,
    Span = 1013,
    DateLatest = 1014,
    TimeLatest = 1015,
    DateOldest = 1016,
    TimeOldest = 1017,
    Intensity = 1018,
    ShoalestX = 1019,
    ShoalestY = 1020,
    TimeSpanMinutes = 1021,
    MaxMinusRef = 1022,
    MinMusRef = 1023
};

bool isTimeType(int dataType)
{
    return dataType == QMetaType::QDate || dataType == QMetaType::QTime;
}

// What one line needs of one cell.
struct CellRecord
{
    Math::Point3D centre;
    Math::Point3D centreWgs84;
    Math::Point3D shoalest;
    Math::Point3D shoalestWgs84;
    PartitionSoundings::TimeLimit times;
    const Cell *cell = nullptr;
    std::optional<double> referenceMean;
    double intensity = 0.0;
};

double itemValue(const Decode::Fmt::FieldDef &field, const CellRecord &r, bool transformActive)
{
    const Cell &cell = *r.cell;
    const bool wgs84 = field.FieldOption == 2;
    const double reference = r.referenceMean.value_or(0.0);
    const bool hasReference = r.referenceMean.has_value();
    // Height items in output coordinates take the height change of the transformation.
    const double heightShift
        = wgs84 && transformActive ? r.centreWgs84.z - cell.mean() : 0.0;
    switch (field.FieldType) {
    case CentreX:
        return wgs84 ? (transformActive ? r.centreWgs84.x : 0.0) : r.centre.x;
    case CentreY:
        return wgs84 ? (transformActive ? r.centreWgs84.y : 0.0) : r.centre.y;
    case Mean:
        return cell.mean() + heightShift;
    case Shallowest:
        return cell.maximum() + heightShift;
    case Deepest:
        return cell.minimum() + heightShift;
    case HitCount:
        return cell.count();
    case RejectCount:
        return cell.rejectedCount();
    case StandardDeviation:
        return cell.standardDeviation();
    case Confidence95:
        return cell.standardDeviation() * 1.96;
    case Reference:
        return hasReference ? reference + heightShift : 0.0;
    case MeanMinusRef:
        return hasReference ? cell.mean() - reference : 0.0;
    case RefMinusMean:
        return hasReference ? reference - cell.mean() : 0.0;
    case Span:
        return double(cell.maximum()) - double(cell.minimum());
    case DateLatest:
    case TimeLatest:
        return r.times.newest;
    case DateOldest:
    case TimeOldest:
        return r.times.oldest;
    case Intensity:
        return r.intensity;
    case ShoalestX:
        return wgs84 ? (transformActive ? r.shoalestWgs84.x : 0.0) : r.shoalest.x;
    case ShoalestY:
        return wgs84 ? (transformActive ? r.shoalestWgs84.y : 0.0) : r.shoalest.y;
    case TimeSpanMinutes:
        return (r.times.newest - r.times.oldest) / 60.0;
    case MaxMinusRef:
        return hasReference ? cell.maximum() - reference : 0.0;
    case MinMusRef:
        return hasReference ? cell.minimum() - reference : 0.0;
    default:
        return 0.0;
    }
}

} // namespace

bool GridExporterTvlUserDefined::writeCells(Grid &grid, Util::IProgress *progress)
{
    const Decode::Fmt::FormatDef *format = m_settings.userFormat();
    if (format == nullptr) {
        return false;
    }
    const QList<Decode::Fmt::FieldDef> &fields = format->fields;

    bool needsReference = false;
    bool needsIntensity = false;
    bool needsShoalest = false;
    bool hasComment = false;
    bool needsTime = false;
    QList<int> types;
    QStringList formats;
    for (const Decode::Fmt::FieldDef &field : fields) {
        const int item = field.FieldType;
        needsReference |= item == Reference || item == MeanMinusRef || item == RefMinusMean
            || item == MaxMinusRef || item == MinMusRef;
        needsIntensity |= item == Intensity;
        needsShoalest |= item == ShoalestX || item == ShoalestY;
        hasComment |= item == Comment;
        needsTime |= isTimeType(field.DataType) || item == TimeSpanMinutes;
        types.append(field.DataType);
        formats.append(field.FormatString);
    }
    m_writer.setFormat(format->fieldFormatLine());
    const QByteArray header = format->headerBytes();
    if (!header.isEmpty()) {
        device().write(header);
    }

    std::unique_ptr<ToolCellFinder> reference;
    if (needsReference && grid.layer(m_settings.LayerID2) != nullptr) {
        reference = std::make_unique<ToolCellFinder>(grid, m_settings.LayerID2);
    }
    std::unique_ptr<ToolCellFinder> intensity;
    if (needsIntensity && grid.layer(m_settings.LayerIntensityID) != nullptr) {
        intensity = std::make_unique<ToolCellFinder>(grid, m_settings.LayerIntensityID);
    }
    const bool transformActive
        = m_settings.OutputCRS.kind != Math::CRSDef::KindNone && format->usesWgs84Option();
    std::unique_ptr<GDALWrapper::GeoTransform> transform;
    if (transformActive) {
        transform = std::make_unique<GDALWrapper::GeoTransform>(
            m_settings.OutputCRS, Math::CRSDef::wgs84(), 1);
    }

    const Math::Rect2D area = m_polygons.isEmpty() ? Math::Rect2D() : selectionBounds();
    PartitionIteratorArea partitions(area, grid, m_settings.LayerID);
    const int partitionCount = std::max(1, partitions.selectedCount());
    int finished = 0;
    int last = -1;
    QVariantList values;
    for (Partition *partition = partitions.next(); partition != nullptr;
         partition = partitions.next(), ++finished) {
        if (!partition->hasStorage()) {
            continue;
        }
        std::optional<PartitionSoundings> times;
        if (needsTime) {
            times.emplace(grid, *partition, PartitionSoundings::Kind::TimeLimits);
            times->collect(m_provider, m_polygons);
        }
        std::optional<PartitionSoundings> shoalest;
        if (needsShoalest) {
            shoalest.emplace(grid, *partition, PartitionSoundings::Kind::Shoalest);
            shoalest->collect(m_provider, m_polygons);
        }
        for (int32_t position = 0; position < Partition::CellCount; ++position) {
            const std::shared_ptr<Cell> cell = partition->cell(position);
            const int32_t column = partition->column() * Side + position % Side;
            const int32_t row = partition->row() * Side + position / Side;
            if (cell && cell->count() > 0) {
                CellRecord r;
                r.cell = cell.get();
                r.centre = grid.cellCentre(column, row);
                if (m_polygons.contains(r.centre.x, r.centre.y)) {
                    if (transform) {
                        r.centreWgs84 = Math::Point3D(r.centre.x, r.centre.y, cell->mean());
                        transform->transform(r.centreWgs84);
                    }
                    if (shoalest) {
                        const Math::Point3D &s = shoalest->shoalest()[size_t(position)];
                        if (s.z != PartitionSoundings::NoHeight) {
                            r.shoalest = s;
                            if (transform) {
                                r.shoalestWgs84 = s;
                                transform->transform(r.shoalestWgs84);
                            }
                        }
                    }
                    if (times) {
                        r.times = times->timeLimits()[size_t(position)];
                    }
                    if (reference) {
                        const Cell *referenceCell = reference->cellAt(column, row);
                        if (referenceCell != nullptr && referenceCell->count() > 0) {
                            r.referenceMean = referenceCell->mean();
                        }
                    }
                    if (intensity) {
                        const Cell *intensityCell = intensity->cellAt(column, row);
                        if (intensityCell != nullptr && intensityCell->count() > 0) {
                            r.intensity = intensityCell->mean();
                        }
                    }
                    values.clear();
                    for (const Decode::Fmt::FieldDef &field : fields) {
                        if (field.FieldType == Comment) {
                            values.append(field.FormatString);
                        } else {
                            values.append(itemValue(field, r, transformActive) * field.ScaleFactor
                                + field.CmO);
                        }
                    }
                    if (needsTime || hasComment) {
                        m_writer.writeFields(device(), types, formats, values, format->Separator);
                    } else {
                        m_writer.writeVariants(device(), values);
                    }
                }
            }
            if (position % Side == Side - 1) {
                const int percent = (position * 100 / Partition::CellCount + finished * 100)
                    / partitionCount;
                if (reportProgress(progress, percent, last)) {
                    return false;
                }
            }
        }
    }
    return true;
}

} // namespace Tvl::Grid::Export
