#include "data/results/FootPrintIterator.h"
#include "data/results/PingBeam.h"
#include "math/StationedLine.h"
#include "view3d/mappers/IColorMapper.h"
#include "view3d/points/FootprintLoader.h"
#include "view3d/points/PointsWrapper.h"
#include "view3d/points/PointsWrapperWorker.h"
#include "view3d/points/TvlPointsFilter.h"
#include "view3d/points/vtkDelaunayTvl.h"

#include <gtest/gtest.h>

#include <vtkCellArray.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkSmartPointer.h>
#include <vtkUnsignedCharArray.h>

#include <algorithm>
#include <limits>
#include <set>

using namespace Tvl::VTKWidgets;
using Tvl::Math::Point3D;

namespace {

// Colours a point by its file id; hides flagged points and class 7.
class TestMapper : public IColorMapper
{
public:
    IColorMapper *clone() const override { return new TestMapper(*this); }
    int kind() const override { return 2; }
    bool autoRange() const override { return false; }
    void setRange(double, double) override { }
    uint32_t colorOf(const sPointAttributes &point) const override
    {
        return 0xFF000000u | (uint32_t(point.fileId) << 16) | 0x0000A0u;
    }
    bool isVisible(uint8_t flag, uint8_t classId) const override
    {
        return flag == 0 && classId != 7;
    }
};

void fill(PointsWrapper &store, int count)
{
    store.allocate(count, false, false, false);
    for (int i = 0; i < count; ++i)
        store.setPoint(i, i, 2.0 * i, -i, 0, uint16_t(i % 3), 0, uint8_t(i % 10), 0, 0, 0);
    store.buildPipeline();
}

vtkSmartPointer<vtkPolyData> run(vtkAlgorithm *filter)
{
    filter->Update();
    return vtkPolyData::SafeDownCast(filter->GetOutputDataObject(0));
}

} // namespace

TEST(FootprintLoader, FlagTakesTheRejectionBitsOfRejectedFootprints)
{
    EXPECT_EQ(footprintFlag(0x09), 9);
    EXPECT_EQ(footprintFlag(0x0E), 0);
    EXPECT_EQ(footprintFlag(0x11), 1);
    EXPECT_EQ(footprintFlag(0x00), 0);
}

TEST(FootprintLoader, PointsRelativeToTheOriginWithOptionalAttributes)
{
    std::vector<Tvl::Data::PingBeam> beams(2);
    beams[0].easting = 1010.0;
    beams[0].northing = 2020.0;
    beams[0].height = -5.0;
    beams[0].fileId = 0x12345;
    beams[0].flags = 0x09;
    beams[1].easting = 1000.0;
    beams[1].northing = 2000.0;
    beams[1].value16 = 42;
    Tvl::Data::FootPrintIterator it(beams);
    PointsWrapper store;
    loadFootprints(store, Point3D(1000.0, 2000.0, 3.0), it);
    ASSERT_EQ(store.pointCount(), 2);
    const Point3D p = store.pointAt(0);
    EXPECT_DOUBLE_EQ(p.x, 10.0);
    EXPECT_DOUBLE_EQ(p.y, 20.0);
    EXPECT_DOUBLE_EQ(p.z, -5.0); // heights are not shifted
    EXPECT_EQ(store.records[0].fileId, 0x2345);
    EXPECT_EQ(store.records[0].flag, 9);
    EXPECT_FALSE(store.hasColors());
    EXPECT_FALSE(store.hasIntensity());
    ASSERT_TRUE(store.hasQuality());
    EXPECT_FLOAT_EQ(store.qualities[1], 42.0f);
}

TEST(PointsWrapperWorker, WorkItemRanges)
{
    const TestMapper mapper;
    struct Case
    {
        int points;
        int threads;
        std::vector<std::pair<int, int>> items;
    };
    const Case cases[] = {
        {4999, 8, {{0, 4999}}},
        {10001, 4, {{0, 2500}, {2500, 5000}, {5000, 7500}, {7500, 10001}}},
    };
    for (const Case &c : cases) {
        PointsWrapper store;
        fill(store, c.points);
        PointsWrapperWorker worker(store);
        auto items = worker.makeWorkItems(mapper, c.threads);
        std::vector<std::pair<int, int>> got;
        for (const auto &item : items) {
            got.emplace_back(item.first, item.last);
            EXPECT_NE(item.mapper, nullptr);
        }
        EXPECT_EQ(got, c.items) << c.points;
    }
    PointsWrapper store;
    fill(store, 5000);
    auto items = PointsWrapperWorker(store).makeWorkItems(mapper, 8);
    ASSERT_EQ(items.size(), 8u);
    EXPECT_EQ(items[1].first, 625);
    EXPECT_EQ(items.back().last, 5000);
    PointsWrapper empty;
    EXPECT_TRUE(PointsWrapperWorker(empty).makeWorkItems(mapper, 4).empty());
}

TEST(PointsWrapper, ParallelVisibilityAndColoursMatchThePerPointRule)
{
    PointsWrapper store;
    const int count = 100003;
    fill(store, count);
    for (int i = 0; i < count; i += 5)
        store.records[std::size_t(i)].flag = 1;
    const TestMapper mapper;
    store.updateVisibility(mapper);
    store.updateColors(mapper);
    int wrong = 0;
    for (int i = 0; i < count; ++i) {
        const bool expected = i % 5 != 0 && i % 10 != 7;
        wrong += store.visibleMask[std::size_t(i)] != expected ? 1 : 0;
    }
    EXPECT_EQ(wrong, 0);
    const unsigned char *rgb = store.pointColors()->GetPointer(3 * 4);
    EXPECT_EQ(rgb[0], 1); // file id 4 % 3 in red
    EXPECT_EQ(rgb[1], 0);
    EXPECT_EQ(rgb[2], 0xA0);
}

TEST(PointsWrapper, AllocateKeepsOldMaskEntriesAndDropsUnusedVectors)
{
    PointsWrapper store;
    store.allocate(3, true, true, false);
    EXPECT_TRUE(store.hasColors());
    store.visibleMask[1] = false;
    store.allocate(5, false, true, false);
    EXPECT_FALSE(store.hasColors());
    EXPECT_TRUE(store.hasIntensity());
    EXPECT_EQ(store.visibleMask, (std::vector<bool> {true, false, true, true, true}));
}

TEST(PointsWrapper, ValueRangesAndBounds)
{
    PointsWrapper store;
    const auto lowest = std::numeric_limits<double>::lowest();
    const auto largest = std::numeric_limits<double>::max();
    EXPECT_EQ(store.valueRange(0), std::make_pair(largest, lowest));
    Point3D c(7, 7, 7), lo, hi;
    EXPECT_EQ(store.visibleCenterAndBounds(c, lo, hi), 0);
    EXPECT_DOUBLE_EQ(c.x, 7.0);

    fill(store, 4); // (i, 2i, -i)
    store.records[3].flag = 8;
    EXPECT_EQ(store.valueRange(0), std::make_pair(-2.0, 0.0));
    EXPECT_EQ(store.valueRange(2), std::make_pair(largest, lowest));
    ASSERT_EQ(store.visibleCenterAndBounds(c, lo, hi), 4); // flags do not count here
    EXPECT_DOUBLE_EQ(c.x, 1.5);
    EXPECT_DOUBLE_EQ(hi.y, 6.0);
    EXPECT_DOUBLE_EQ(lo.z, -3.0);
    for (std::size_t i = 0; i < 4; ++i)
        store.records[i].flag = 1;
    EXPECT_EQ(store.valueRange(0), std::make_pair(largest, lowest));
    store.visibleMask.assign(4, false);
    EXPECT_EQ(store.visibleCenterAndBounds(c, lo, hi), 0);
    EXPECT_DOUBLE_EQ(lo.x, 0.0);
    EXPECT_DOUBLE_EQ(hi.z, 0.0);
}

TEST(PointsWrapper, HorizontalDistanceIsMinusTheChainage)
{
    PointsWrapper store;
    store.allocate(1, false, false, false);
    // 12.5 m along a line running east from (100, 200); the store holds x relative to 90.
    store.setPoint(0, 22.5, 3.0, 0.0, 0, 0, 0, 0, 0, 0, 0);
    store.buildPipeline();
    Tvl::Math::StationedLine line(Point3D(100.0, 200.0, 0.0), Point3D(1100.0, 200.0, 0.0));
    store.computeHorizontalDistances(line, Point3D(90.0, 197.0, 0.0));
    EXPECT_FLOAT_EQ(store.records[0].horizontalDistance, -12.5f);
}

TEST(TvlPointsFilter, OneVertexPerShownPoint)
{
    auto points = vtkSmartPointer<vtkPoints>::New();
    for (int i = 0; i < 4; ++i)
        points->InsertNextPoint(i, 0, 0);
    auto input = vtkSmartPointer<vtkPolyData>::New();
    input->SetPoints(points);
    auto filter = vtkSmartPointer<TvlPointsFilter>::New();
    filter->SetInputData(input);
    EXPECT_EQ(run(filter)->GetNumberOfVerts(), 4);
    std::vector<bool> mask {false, true, false, true};
    filter->visibleMask = &mask;
    filter->Modified();
    auto output = run(filter);
    ASSERT_EQ(output->GetNumberOfVerts(), 2);
    mask.assign(4, false);
    filter->Modified();
    output = run(filter);
    EXPECT_EQ(output->GetNumberOfVerts(), 0);
    EXPECT_EQ(output->GetNumberOfPoints(), 0);
    EXPECT_TRUE(filter->IsA("vtkPolyDataAlgorithm"));
}

TEST(vtkDelaunayTvl, TriangulatesTheShownPointsOnly)
{
    auto points = vtkSmartPointer<vtkPoints>::New();
    const double xy[5][2] = {{0, 0}, {5, 5}, {10, 0}, {0, 10}, {10, 10}};
    for (const auto &p : xy)
        points->InsertNextPoint(p[0], p[1], 0);
    auto input = vtkSmartPointer<vtkPolyData>::New();
    input->SetPoints(points);
    auto filter = vtkSmartPointer<vtkDelaunayTvl>::New();
    filter->SetInputData(input);
    EXPECT_TRUE(filter->IsA("vtkDelaunayTvl"));
    EXPECT_EQ(filter->GetNumberOfInputPorts(), 2);

    std::vector<bool> mask {true, false, true, true, false};
    filter->VisibilityMask = &mask;
    auto output = run(filter);
    ASSERT_EQ(output->GetNumberOfPolys(), 1);
    EXPECT_EQ(output->GetNumberOfPoints(), 5);
    vtkIdType n = 0;
    const vtkIdType *ids = nullptr;
    output->GetPolys()->InitTraversal();
    ASSERT_TRUE(output->GetPolys()->GetNextCell(n, ids));
    EXPECT_EQ((std::set<vtkIdType>(ids, ids + n)), (std::set<vtkIdType> {0, 2, 3}));

    mask = {true, false, false, true, false};
    filter->Modified();
    output = run(filter);
    EXPECT_EQ(output->GetNumberOfPolys(), 0);
    EXPECT_EQ(output->GetNumberOfPoints(), 5);

    // The length is checked before the all-points flag.
    mask.assign(6, true);
    filter->UseAllPoints = 1;
    filter->Modified();
    output = run(filter);
    EXPECT_EQ(output->GetNumberOfPoints(), 0);

    mask.assign(5, false);
    filter->Modified();
    output = run(filter);
    EXPECT_EQ(output->GetNumberOfPolys(), 4);
}
