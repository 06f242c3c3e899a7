#pragma once

#include "grid/view/SoundingsGeneratorOptions.h"
#include "math/OrientedBox2D.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace Tvl::Util {
class IProgress;
}

namespace Tvl::Grid {

class Grid;

// One sounding: where it came from (three ids, 0 in gridded mode), selection flags, position
// and height.
struct sSounding
{
    static constexpr uint32_t Suppressed = 1;
    static constexpr uint32_t Chosen = 2;
    static constexpr uint32_t OutsidePartition = 4;

    int32_t id1 = 0;
    int32_t id2 = 0;
    int32_t id3 = 0;
    uint32_t flags = 0;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

using SoundingList = std::vector<sSounding>;

// What the generator asks of a provider: reduction 1 keeps the highest z per square, 2 the
// lowest, 0 none.
struct SoundingsRequest
{
    int32_t reduction = 0;
    double squareSize = 0.0;
    bool includeInterpolated = true;
};

// The accepted soundings of an area, reduced as asked. The generator reorders the list and
// sets its flags.
class ISoundingsProvider
{
public:
    virtual ~ISoundingsProvider() = default;
    virtual std::shared_ptr<SoundingList> soundings(const Math::OrientedBox2D &area,
        Util::IProgress *progress, const SoundingsRequest &request) = 0;
};

// Picks the soundings a chart shows as depth labels: a thinned set in which no two lie closer
// than the select distance (the shallowest or deepest of a neighbourhood winning), or one value
// per grid cell on a regular cell spacing.
class SoundingsGenerator
{
public:
    SoundingsGenerator(ISoundingsProvider *provider, const SoundingsGeneratorOptions &options);
    virtual ~SoundingsGenerator();

    // A null area is the whole grid in the thinning selection. False when cancelled, and in
    // gridded mode when no cell of the area has a value.
    bool generate(Grid &grid, const Math::OrientedBox2D &area, Util::IProgress *progress);
    const SoundingList &result() const { return m_result; }
    // "id1,id2,id3,x,y,z" lines; false when the file cannot be opened.
    bool writeToFile(const QString &path) const;

    static SoundingsRequest requestFor(const SoundingsGeneratorOptions &options);

private:
    bool generateGridded(const Math::OrientedBox2D &area, Util::IProgress *progress);
    bool generateThinned(const Math::OrientedBox2D &area, Util::IProgress *progress);

    ISoundingsProvider *m_provider = nullptr;
    SoundingsGeneratorOptions m_options;
    Grid *m_grid = nullptr;
    SoundingList m_result;
};

} // namespace Tvl::Grid
