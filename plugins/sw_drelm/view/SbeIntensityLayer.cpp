#include "SbeIntensityLayer.h"

#include "SbeChannelMap.h"
#include "SbeTileBuilder.h"
#include "SbeTileRenderer.h"
#include "TileDef.h"

#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>

namespace Tvl::Drelm {

namespace {

const Sbe::sChannelVP *entryOf(const sSbeViewProperties &properties, int channelId)
{
    const auto it = std::find_if(properties.channels.begin(), properties.channels.end(),
        [channelId](const Sbe::sChannelVP &entry) { return entry.systemId == channelId; });
    return it == properties.channels.end() ? nullptr : &*it;
}

} // namespace

SbeIntensityLayer::SbeIntensityLayer(QObject *parent)
    : TileLayer(&m_tiles, parent)
{ }

SbeIntensityLayer::~SbeIntensityLayer() = default;

void SbeIntensityLayer::setIntensityRange(double low, double high)
{
    m_intensityLow = low;
    m_intensityHigh = high;
}

bool SbeIntensityLayer::updateViewPort(const Util::ViewPortInfo &viewPort)
{
    if (m_tiles.isEmpty())
        refresh();
    return TileLayer::updateViewPort(viewPort);
}

void SbeIntensityLayer::refresh()
{
    rebuildTiles();
    TileLayer::refresh();
}

void SbeIntensityLayer::clear()
{
    m_tiles.clearTiles();
    TileLayer::clear();
}

void SbeIntensityLayer::rebuildTiles()
{
    m_tiles.clearTiles();
    m_tiles.name.clear();
    m_tiles.time = QDateTime();
    m_tiles.extent = { 0.0, 0.0, 0.0, 0.0 };
    m_tiles.tileSize = 256;
    m_tiles.flag = 1;
    m_tiles.resolution = 1.0;

    const auto shown = std::find_if(m_viewProperties.channels.begin(), m_viewProperties.channels.end(),
        [](const Sbe::sChannelVP &entry) { return entry.showTrace; });
    if (m_store == nullptr || shown == m_viewProperties.channels.end() || shown->systemId == 0)
        return;

    std::vector<Job> jobs;
    int tileNumber = 0;
    for (const auto &idAndChannel : m_store->channels) {
        const Sbe::sChannelVP *entry = entryOf(m_viewProperties, idAndChannel.first);
        if (entry == nullptr || !entry->showTrace)
            continue;
        const SbeChannel &channel = idAndChannel.second;
        for (const std::shared_ptr<TileDef> &def : SbeTileBuilder::buildTileDefs(
                 channel, channel.soundVelocity, m_viewProperties.dolMethod)) {
            def->tileNumber = tileNumber++;
            const double left = def->columns.front().rect.left;
            const double right = def->columns.back().rect.right;
            const Math::Rect2D ground(std::min(left, right), def->zHigh, std::max(left, right), def->zLow);
            auto tile = std::make_shared<Util::Tile>(0, def->tileNumber, 0, ground);
            tile->opacity = 1.0;
            jobs.push_back({ std::move(tile), def });
        }
    }
    QtConcurrent::blockingMap(jobs, [this](Job &job) { renderJob(job); });
    for (const Job &job : jobs) {
        if (job.tile)
            m_tiles.levels[0].putTile(job.tile);
    }
}

void SbeIntensityLayer::renderJob(Job &job) const
{
    const Sbe::sChannelVP *entry = entryOf(m_viewProperties, job.def->channelId);
    const auto channel = m_store->channels.find(job.def->channelId);
    if (entry == nullptr || channel == m_store->channels.end()) {
        job.tile.reset();
        return;
    }
    job.tile->opacity = 1.0 - entry->transparency / 100.0;
    // Images are made here on pool threads, never pixmaps; a size that does not fit in
    // memory drops the tile.
    if (!job.tile->allocateImage(
            job.def->pixelWidth(), initialImageHeight, QImage::Format_ARGB32_Premultiplied)) {
        job.tile.reset();
        return;
    }
    const SbeTileRenderer renderer(
        channel->second, *entry, m_viewProperties.backgroundColor, m_viewProperties.dolMethod);
    if (!renderer.render(job.tile->image, *job.def, m_intensityLow, m_intensityHigh)) {
        job.tile.reset();
        return;
    }
    job.tile->viewPort.setScreenSize(job.tile->image.size(), false);
}

} // namespace Tvl::Drelm
