/*
 * Searches the grid partition by partition in tasks, then merges their results into selected areas
 * of the project. run copies the parameters, makes the tasks, has them run and moves their results
 * into m_partitions, keyed by column and row. removeDuplicates has to come before
 * addToSelectedAreas, which numbers whatever is left. The key order of the map decides both which
 * copy of a double boulder stays and how the boulders are numbered.
 */
#include "project/BoulderDetector.h"

#include "grid/Grid.h"
#include "grid/Partition.h"
#include "grid/tools/PartitionIteratorArea.h"
#include "project/BoulderCreationTask.h"
#include "project/ProjectManagement.h"
#include "util/WorkerBossSimple.h"

#include <memory>
#include <vector>

namespace BoulderDetect {

BoulderDetector::BoulderDetector(ProjectManagement &project, int32_t layer)
    : m_project(project)
    , m_layer(layer)
{ }

int BoulderDetector::run(const BoulderSearchParameters &parameters, Tvl::Util::IProgress *progress)
{
    // The tasks are given a reference to this member, so it must not change while they run.
    m_parameters = parameters;
    m_partitions.clear();
    Tvl::Grid::Grid &grid = m_project.getGrid();
    Tvl::Util::WorkerBossSimple boss(progress);
    Tvl::Grid::PartitionIteratorArea partitions(m_parameters.searchArea, grid, m_layer);
    std::vector<std::shared_ptr<BoulderCreationTask>> tasks;
    while (Tvl::Grid::Partition *partition = partitions.next()) {
        tasks.push_back(std::make_shared<BoulderCreationTask>(grid, *partition, m_parameters));
        boss.addTask(tasks.back());
    }
    if (!boss.runTasks())
        return -1;
    for (const auto &task : tasks) {
        PartitionBoulders &found = task->result();
        m_partitions[{ found.column, found.row }].boulders = std::move(found);
    }
    removeDuplicates();
    return addToSelectedAreas();
}

void BoulderDetector::removeDuplicates()
{
    static const int offsets[8][2]
        = { { 0, 1 }, { 1, 1 }, { 1, 0 }, { 1, -1 }, { 0, -1 }, { -1, -1 }, { -1, 0 }, { -1, 1 } };
    for (auto &[index, entry] : m_partitions) {
        for (const auto &offset : offsets) {
            const auto neighbour
                = m_partitions.find({ index.first + offset[0], index.second + offset[1] });
            // A processed neighbour has already dropped its boulders that met this partition's, so
            // only later ones are compared. With (3,5) and (3,6) sharing a boulder, (3,5) comes
            // first and loses its copy, and (3,6) keeps the other.
            if (neighbour == m_partitions.end() || neighbour->second.processed)
                continue;
            const std::vector<Boulder> &others = neighbour->second.boulders.boulders;
            std::vector<Boulder> &own = entry.boulders.boulders;
            std::vector<Boulder> kept;
            for (Boulder &b : own) {
                bool twice = false;
                for (const Boulder &o : others)
                    twice = twice || b.box.intersects(o.box);
                if (!twice)
                    kept.push_back(std::move(b));
            }
            own = std::move(kept);
        }
        entry.processed = true;
    }
}

Tvl::Math::PolyLine3D BoulderDetector::outline(const Boulder &boulder)
{
    Tvl::Math::PolyLine3D line = boulder.topRing;
    const Tvl::Math::PolyLine3D &base = boulder.baseRing;
    if (boulder.topRing.isEmpty() || base.isEmpty())
        return line;
    // A negative index is taken as 0 below. For a closed base ring of vertices 0 to 4 and k = 2,
    // the first loop adds 2, 3, 4 and the second 1, 2; vertex 0 is left out there because it
    // repeats vertex 4.
    const int32_t k = base.nearestVertexIndex(boulder.topRing.at(0));
    for (uint32_t i = uint32_t(std::max(k, 0)); i < base.count(); ++i)
        line.addPoint(base.at(i));
    for (uint32_t i = 1; i <= uint32_t(std::max(k, 0)) && i < base.count(); ++i)
        line.addPoint(base.at(i));
    return line;
}

QString BoulderDetector::name(int number, const Boulder &b)
{
    // A top at -18.75 over a base at -20.00 gives H:1.25.
    return QString::asprintf("B%d H:%.2f L:%.2f W:%.2f, A:%.2f", number, b.topHeight - b.baseHeight,
        b.length, b.width, b.area);
}

int BoulderDetector::addToSelectedAreas()
{
    int number = 0;
    for (const auto &[index, entry] : m_partitions) {
        for (const Boulder &boulder : entry.boulders.boulders) {
            ++number;
            Tvl::Util::GeometryEntry area;
            area.name = name(number, boulder);
            area.line = outline(boulder);
            area.color = Qt::magenta;
            area.selected = true;
            area.id = 0;
            m_project.selectedAreas().addNew(area);
            m_project.logChange(1024);
        }
    }
    return number;
}

} // namespace BoulderDetect
