#pragma once

#include "data/results/PingBeam.h"
#include "grid/Grid.h"
#include "plotting/IDataProvider.h"

#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <memory>

namespace PlotTesting {

// A flat grid of 1 m cells over [x0, x0 + columns) x [y0, y0 + rows), every cell at height z.
inline std::shared_ptr<Tvl::Grid::Grid> flatGrid(double x0, double y0, int columns, int rows, double z)
{
    auto grid = std::make_shared<Tvl::Grid::Grid>();
    grid->setOrigin(x0 + 64.0, y0 + 64.0, 1.0, false);
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            Tvl::Data::PingBeam beam;
            beam.easting = x0 + c + 0.5;
            beam.northing = y0 + r + 0.5;
            beam.height = z + 0.1 * c;
            grid->layer(0)->addValue(beam);
        }
    }
    return grid;
}

// One grid for every request, counted; soundings from a fixed list.
class FakeProvider : public Tvl::Plotting::IDataProvider
{
public:
    std::shared_ptr<Tvl::Grid::Grid> plotGrid(
        bool, double, const Tvl::Math::Rect2D &, Tvl::Util::IProgress *) override
    {
        ++gridCalls;
        return grid;
    }
    Tvl::GL::GLCollectionWrapper *geoLocators() override { return nullptr; }
    std::shared_ptr<Tvl::Grid::SoundingList> soundings(const Tvl::Math::OrientedBox2D &,
        Tvl::Util::IProgress *, const Tvl::Grid::SoundingsRequest &) override
    {
        return std::make_shared<Tvl::Grid::SoundingList>(list);
    }

    std::shared_ptr<Tvl::Grid::Grid> grid;
    Tvl::Grid::SoundingList list;
    int gridCalls = 0;
};

// The standard output of a reference tool; a failure when it is not installed.
inline QString toolOutput(const QString &program, const QStringList &arguments)
{
    if (QStandardPaths::findExecutable(program).isEmpty()) {
        ADD_FAILURE() << program.toStdString() << " is not installed";
        return QString();
    }
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace PlotTesting
