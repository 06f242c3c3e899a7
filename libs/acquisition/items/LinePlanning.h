#pragma once

#include "data/IData.h"
#include "planning/lines/PlannedLine.h"
#include "planning/lines/PlannedLineList.h"

namespace Tvl::OrvixShared {

// The planned lines with their active line, sailing direction and transit route
// on the bus (kind 509), sent whenever the planning changes.
class LinePlanning : public Data::IData
{
public:
    static constexpr qint32 Kind = 509;
    // Set by an item that came from a remote server.
    static constexpr qint32 FromServer = 65535;

    LinePlanning() = default;
    LinePlanning(const Planning::PlannedLineList &lines, const Planning::PlannedLine &transitLine,
        bool reversed, qint32 changeFlags);
    ~LinePlanning() override;

    qint32 getKind() const override;
    bool writeToStream(QDataStream &stream) const override;
    bool readFromStream(QDataStream &stream) override;
    void clear() override;

    // The active line with the transit route joined; a disabled default line when
    // no line is active.
    Planning::PlannedLine joinedLine() const;

    qint32 changeFlags = 0;
    bool reversed = false;
    Planning::PlannedLineList lines;
    // The stream's fourth field: the route to the start of the active line.
    Planning::PlannedLine transitLine;
};

} // namespace Tvl::OrvixShared
