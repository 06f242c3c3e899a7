#pragma once

#include "data/results/PingBeam.h"
#include "data/results/PingResult.h"
#include "math/OrientedBox2D.h"
#include "math/Point3D.h"
#include "math/PolyLine3D.h"
#include "math/Rect2D.h"

#include <QHash>
#include <QtGlobal>

#include <set>
#include <utility>
#include <vector>

namespace Tvl::Grid {
class Grid;
}
namespace Tvl::Sp {
class PingEditList;
}

// The pings of the inspection area held in memory for the views and filters: every ping
// touching the grown area with all its beams, the beams inside the area, a preview copy for
// trying filters, and what the slice view shows (beams in the slice, grid cells under them,
// the reference profile along the slice). Beams are reached through pointers into the ping
// vector, so nothing is copied; the pointers live until the next load. GUI thread only.
class InspectionAreaPoints
{
public:
    // Bits of a beam's area flags.
    static constexpr qint32 AreaInside = 0x1;
    static constexpr qint32 AreaBorder = 0x4;

    struct Record
    {
        qint32 insideCount = 0;
        qint32 pingCount = 0;
        Tvl::Math::OrientedBox2D area;
        qint32 borderCount = 0;
    };
    // Layer-0 cells under the slice beams: centre x, y and the cell's mean in z.
    using SliceCells = QHash<qint64, Tvl::Math::Point3D>;

    static qint64 cellKey(qint32 column, qint32 row);

    // Empties everything; the pings too unless keepPings.
    void clear(bool keepPings);
    // Room for the pings of a query, keeping no more than three times that.
    void reservePings(size_t count);
    // Takes a ping read from the store: change marks and area flags cleared, each beam's grid
    // cell noted, inside and border beams marked and counted.
    void addPing(const Tvl::Data::PingResult &ping, const Tvl::Math::OrientedBox2D &area,
        const Tvl::Math::OrientedBox2D &grownArea, const Tvl::Grid::Grid &grid);
    // Links the inside beams to the pings read and counts them.
    void finishLoad(const Tvl::Math::OrientedBox2D &area);

    void setPreview(bool on);
    bool isPreviewActive() const { return m_previewActive; }

    // Beams in the slice (preview beams while the preview is on), with the layer-0 cells
    // under them and the reference profile along the line when asked.
    void buildSlice(const Tvl::Math::OrientedBox2D &slice, const Tvl::Math::PolyLine3D &line,
        bool withCells, bool withProfile, Tvl::Grid::Grid &grid);

    // Marks the inside beams of the indexes whose state differs; false when none did.
    bool markRejected(bool reject, const std::vector<qint32> &indexes, Tvl::Math::Rect2D *extent);
    // The edits pending in the loaded pings.
    std::vector<Tvl::Data::PingResult> &pings() { return m_pings; }
    const std::vector<Tvl::Data::PingResult> &pings() const { return m_pings; }
    // The copy the filter preview works on.
    std::vector<Tvl::Data::PingResult> &previewPings() { return m_previewPings; }
    // Where a ping lies: its file's id and its record's offset.
    using PingKey = std::pair<qint32, qint64>;
    // Clears the change marks of the pings whose edits reached their file; the pings in kept
    // were refused by it and keep theirs. The area's flags are left as they are.
    void clearChangeMarks(const std::set<PingKey> &kept = {});
    // Puts held edits back on their loaded pings, marked as changed, so that the views show
    // them and the next commit writes them; returns the keys of the pings that took one.
    std::set<PingKey> takePendingEdits(const Tvl::Sp::PingEditList &pending);
    // Forgets held edits into these files: their ids are given out again.
    void dropChangeMarksOf(const std::set<qint32> &fileIds);
    std::set<PingKey> loadedPingKeys() const;

    std::set<qint32> loadedFileIds() const;
    const Tvl::Data::PingBeam *shallowestBeam() const;
    bool hasChangedBeams() const;
    bool hasMultiBeamPings() const;
    size_t pointSelectionSize() const;

    const Record &record() const { return m_record; }
    const Tvl::Data::FootprintPCollection_t &insideBeams() const { return m_inside; }
    // The same footprints for editing in place: they live in this object's own pings.
    std::vector<Tvl::Data::PingBeam *> editableInsideBeams();
    const Tvl::Data::FootprintPCollection_t &previewBeams() const { return m_previewBeams; }
    const Tvl::Data::FootprintPCollection_t &sliceBeams() const { return m_sliceBeams; }
    const SliceCells &sliceCells() const { return m_sliceCells; }
    const Tvl::Math::PolyLine3D &sliceProfile() const { return m_sliceProfile; }
    std::vector<Tvl::Data::FootprintPCollection_t> &pointSelection() { return m_pointSelection; }
    // How long the profile sampling may take; 2 s.
    void setProfileTimeLimitMs(qint64 ms) { m_profileTimeLimitMs = ms; }

private:
    void sampleProfile(const Tvl::Math::OrientedBox2D &slice, const Tvl::Math::PolyLine3D &line,
        Tvl::Grid::Grid &grid);

    Record m_record;
    std::vector<Tvl::Data::PingResult> m_pings;
    std::vector<Tvl::Data::PingResult> m_previewPings;
    Tvl::Data::FootprintPCollection_t m_inside;
    Tvl::Data::FootprintPCollection_t m_previewBeams;
    Tvl::Data::FootprintPCollection_t m_sliceBeams;
    SliceCells m_sliceCells;
    Tvl::Math::PolyLine3D m_sliceProfile;
    std::vector<Tvl::Data::FootprintPCollection_t> m_pointSelection;
    bool m_previewActive = false;
    qint32 m_borderCount = 0;
    qint64 m_profileTimeLimitMs = 2000;
};
