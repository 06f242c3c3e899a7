#pragma once

#include "ProjectFixture.h"

#include "WriterFixtures.h"

#include <QRect>

#include <functional>

namespace GridToolsFixtures {

// Projects of flat surfaces of 1 m cells: one ping per column x0 + i + 0.5 with one sounding
// per row y0 + j + 0.5, all at height z, leaving out the cells a test names.
class GridToolsFixture : public ProjectFixtures::ProjectFixture
{
protected:
    QString makeSurface(const QString &name, int x0, int y0, int columns, int rows, double z,
        const std::function<bool(int, int)> &skip = {}, int columnStep = 1, double t0 = 1.7e9)
    {
        std::vector<Tvl::Data::PingResult> list;
        for (int i = 0; i < columns; i += columnStep) {
            std::vector<std::pair<std::pair<double, double>, double>> beams;
            for (int j = 0; j < rows; ++j) {
                if (skip && skip(x0 + i, y0 + j))
                    continue;
                beams.push_back({{x0 + i + 0.5, y0 + j + 0.5}, z});
            }
            if (!beams.empty())
                list.push_back(WriterFixtures::makePing(t0 + i, x0 + i + 0.5, y0 + 0.5, beams));
        }
        const QString path = sources() + QLatin1Char('/') + name;
        EXPECT_TRUE(WriterFixtures::writeResultFile(path, list));
        return path;
    }
};

} // namespace GridToolsFixtures
