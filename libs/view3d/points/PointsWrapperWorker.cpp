/*
 * Recolours the points of a store or recomputes their visibility on several threads. Each public
 * update splits the index range into items with their own mapper clone, lets QtConcurrent process
 * them and returns when all are done. The threads share the store without locks, which works
 * because no two items write to the same memory: colours are separate bytes per point, and mask
 * ranges are moved to word boundaries.
 */
#include "view3d/points/PointsWrapperWorker.h"

#include "view3d/mappers/IColorMapper.h"
#include "view3d/points/PointsWrapper.h"

#include <QThread>
#include <QtConcurrent/QtConcurrentMap>

#include <vtkPolyData.h>
#include <vtkUnsignedCharArray.h>

#include <algorithm>

namespace Tvl::VTKWidgets {

namespace {

// vector<bool> packs its entries into words: visibility ranges are cut at word multiples so that
// no two items write into the same word.
constexpr int maskPacking = 64;

// Rounds up to the next multiple of 64, but not beyond count: 1250 becomes 1280, 1280 stays, and
// 4999 of 5000 becomes 5000.
int alignedIndex(int index, int count)
{
    const int aligned = (index + maskPacking - 1) / maskPacking * maskPacking;
    return std::min(aligned, count);
}

} // namespace

// Reads once which optional arrays are filled; the store must keep its size and arrays while the
// worker is in use.
PointsWrapperWorker::PointsWrapperWorker(PointsWrapper &store)
    : m_store(store)
    , m_hasQuality(store.hasQuality())
    , m_hasIntensity(store.hasIntensity())
    , m_hasColors(store.hasColors())
{ }

void PointsWrapperWorker::updateColors(const IColorMapper &mapper)
{
    std::vector<sWorkerItem> items = makeWorkItems(mapper);
    // The call blocks, so the items and this worker outlive the threads that refer to them.
    if (!items.empty())
        QtConcurrent::blockingMap(items, [this](const sWorkerItem &item) { colorize(item); });
    deleteWorkItems(items);
}

void PointsWrapperWorker::updateVisibility(const IColorMapper &mapper)
{
    std::vector<sWorkerItem> items = makeWorkItems(mapper);
    if (!items.empty())
        QtConcurrent::blockingMap(items, [this](const sWorkerItem &item) { applyVisibility(item); });
    deleteWorkItems(items);
}

std::vector<PointsWrapperWorker::sWorkerItem> PointsWrapperWorker::makeWorkItems(
    const IColorMapper &mapper, int threadCount) const
{
    std::vector<sWorkerItem> items;
    const int count = m_store.pointCount();
    if (!m_store.hasPoints() || count < 1)
        return items;
    int threads = threadCount > 0 ? threadCount : QThread::idealThreadCount();
    // Small stores are not worth splitting, and at least one thread is needed for the division
    // below.
    if (count < 5000 || threads < 1)
        threads = 1;
    const int chunk = count / threads;
    for (int k = 0; k < threads; ++k) {
        sWorkerItem item;
        item.mapper.reset(mapper.clone());
        item.first = k * chunk;
        // The last item takes the remainder: 5003 points on 4 threads give chunks of 1250, and the
        // last item runs from 3750 to 5003.
        item.last = k == threads - 1 ? count : (k + 1) * chunk;
        items.push_back(std::move(item));
    }
    return items;
}

void PointsWrapperWorker::deleteWorkItems(std::vector<sWorkerItem> &items) const
{
    items.clear();
}

// Gathers the attributes of each point, asks the mapper for the colour and writes it to the VTK
// array. The coordinates are read through polyData, which receives its points in buildPipeline.
void PointsWrapperWorker::colorize(const sWorkerItem &item) const
{
    vtkPolyData *polyData = m_store.polyData();
    vtkUnsignedCharArray *colors = m_store.pointColors();
    double p[3];
    for (int i = item.first; i < item.last; ++i) {
        sPointAttributes point;
        // Fills a local buffer; the overload that returns a pointer uses storage shared between
        // threads.
        polyData->GetPoint(i, p);
        point.z = p[2];
        const PointsWrapper::sPointRecord &record = m_store.records[std::size_t(i)];
        point.horizontalDistance = record.horizontalDistance;
        point.fileId = record.fileId;
        point.systemId = record.systemId;
        point.classId = record.classId;
        point.flag = record.flag;
        point.intensity = m_hasIntensity ? m_store.intensities[std::size_t(i)] : 0.0f;
        point.quality = m_hasQuality ? m_store.qualities[std::size_t(i)] : 0.0f;
        point.rgb = m_hasColors ? m_store.colors[std::size_t(i)] : 0u;
        const uint32_t c = item.mapper->colorOf(point);
        unsigned char *tuple = colors->GetPointer(vtkIdType(i) * 3);
        // Splits 0xAARRGGBB and drops the alpha: 0xFFFF0000 becomes 255, 0, 0.
        tuple[0] = (c >> 16) & 0xFF;
        tuple[1] = (c >> 8) & 0xFF;
        tuple[2] = c & 0xFF;
    }
}

void PointsWrapperWorker::applyVisibility(const sWorkerItem &item) const
{
    const int count = int(std::min(m_store.visibleMask.size(), m_store.records.size()));
    // Neighbouring items round their common limit the same way, so the ranges meet without gap or
    // overlap: 5000 points on 4 threads are cut at 1280, 2560 and 3776 instead of 1250, 2500 and
    // 3750.
    const int first = alignedIndex(item.first, count);
    const int last = item.last >= m_store.pointCount() ? count : alignedIndex(item.last, count);
    for (int i = first; i < last; ++i) {
        const PointsWrapper::sPointRecord &record = m_store.records[std::size_t(i)];
        m_store.visibleMask[std::size_t(i)] = item.mapper->isVisible(record.flag, record.classId);
    }
}

} // namespace Tvl::VTKWidgets
