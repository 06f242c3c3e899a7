#pragma once

#include "editing/operations/ISpatialOperation.h"
#include "filter/FilterGroup.h"

#include <QtGlobal>

#include <set>

namespace Tvl::Math {
class PolyLine3D;
}

// Runs one filter group over an area of the project's point store (the whole project without
// a polygon, all files without a file set); every changed footprint is written while the run
// goes on. Polygon and file set stay the caller's and must outlive execute.
class SopFiltering : public ISpatialOperation
{
public:
    SopFiltering(const Tvl::Filter::FilterGroup &group, const Tvl::Math::PolyLine3D *polygon,
        const std::set<int> *fileIds);

    bool isCancellable() const override { return m_cancellable; }
    int undoKind() const override;
    QString name() const override;
    OperationResult execute(SpatialAccessor &accessor, Tvl::Util::IProgress &progress) override;

    // The footprints the written edits rejected and accepted (those of the last stage).
    void getEditCounts(qint32 &rejected, qint32 &accepted) const;

private:
    Tvl::Filter::FilterGroup m_group;
    const Tvl::Math::PolyLine3D *m_polygon;
    const std::set<int> *m_fileIds;
    bool m_cancellable = true;
    qint32 m_accepted = 0;
    qint32 m_rejected = 0;
};
