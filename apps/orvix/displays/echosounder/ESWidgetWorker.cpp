#include "displays/echosounder/ESWidgetWorker.h"

#include "acquisition/items/Message_ParsedData.h"
#include "data/IRawData.h"
#include "data/raw/RawDataSbe.h"
#include "data/raw/RawDataSbp.h"
#include "data/results/PingResult.h"
#include "displays/echosounder/ESContent.h"
#include "onlinegrid/GridHandling.h"

#include <cfloat>
#include <cmath>

namespace Display {

namespace {

// The neighbours of t among the ring's keys; false when t lies outside them.
bool nearestIndex(const SbeChannelBuffer::Ring &ring, double t, int &index)
{
    if (ring.empty() || t < ring.keyAt(0) || t > ring.keyAt(ring.size() - 1))
        return false;
    int low = 0;
    int high = ring.size() - 1;
    while (high - low > 1) {
        const int middle = low + (high - low) / 2;
        const double key = ring.keyAt(middle);
        if (key < t)
            low = middle;
        else if (key > t)
            high = middle;
        else
            low = high = middle;
    }
    index = (ring.keyAt(high) - t) > (t - ring.keyAt(low)) ? low : high;
    return true;
}

std::shared_ptr<Tvl::Data::IRawData> rawOf(const Tvl::OrvixShared::OrvixMessage &message)
{
    const auto *parsed = message.dataAs<Tvl::OrvixShared::Message_ParsedData>();
    return parsed ? parsed->item() : nullptr;
}

} // namespace

ESWidgetWorker::ESWidgetWorker(int queueLimit, QObject *parent)
    : OrvixWidgetWorker(queueLimit, {503, 100}, parent)
    , m_sampleLow(DBL_MAX)
    , m_sampleHigh(-DBL_MAX)
{
}

ESWidgetWorker::~ESWidgetWorker() = default;

void ESWidgetWorker::receiveMessage(const Tvl::OrvixShared::OrvixMessage &message)
{
    switch (message.dataKind()) {
    case 100:
        onPing(message);
        break;
    case 102:
        if (const auto *fix = message.dataAs<Tvl::Data::FixResult>())
            m_fixes.push_back(*fix);
        break;
    case 200:
        emit surveyConfiguration(message);
        break;
    case 500:
        emit globalSettings(message);
        break;
    case 503:
        onParsedData(message);
        break;
    default:
        break;
    }
}

void ESWidgetWorker::onPing(const Tvl::OrvixShared::OrvixMessage &message)
{
    const auto *ping = message.dataAs<Tvl::Data::PingResult>();
    if (!ping || !m_settings.isSelected(ping->systemId) || ping->beams.size() != 1)
        return;
    SbeChannelBuffer &buffer = m_buffers[ping->systemId];
    // A ping far before the waiting ones means the data started again (a replay).
    if (!buffer.pending.empty()) {
        const auto *oldest = buffer.pending.front().dataAs<Tvl::Data::PingResult>();
        if (oldest && oldest->time - ping->time > 1.0)
            clearAll();
    }
    m_buffers[ping->systemId].pending.push_back(message);
    matchPending();
}

void ESWidgetWorker::onParsedData(const Tvl::OrvixShared::OrvixMessage &message)
{
    const std::shared_ptr<Tvl::Data::IRawData> raw = rawOf(message);
    if (!raw)
        return;
    const int system = raw->getSource().first;
    if (!m_settings.isSelected(system))
        return;
    if (dynamic_cast<const Tvl::Data::RawDataSbe *>(raw.get())) {
        m_buffers[system].soundingRing.push(message, raw->getTime());
    } else if (dynamic_cast<const Tvl::Data::RawDataSbp *>(raw.get())) {
        m_buffers[system].traceRing.push(message, raw->getTime());
        matchPending();
    }
}

void ESWidgetWorker::matchPending()
{
    for (auto &[id, buffer] : m_buffers) {
        for (auto it = buffer.pending.begin(); it != buffer.pending.end();) {
            if (pair(buffer, *it))
                it = buffer.pending.erase(it);
            else
                ++it;
        }
    }
}

bool ESWidgetWorker::pair(SbeChannelBuffer &buffer, const Tvl::OrvixShared::OrvixMessage &message)
{
    const auto *ping = message.dataAs<Tvl::Data::PingResult>();
    if (!ping || !m_settings.isSelected(ping->systemId))
        return false;
    const double t = ping->time;
    int sounding = 0;
    if (!nearestIndex(buffer.soundingRing, t, sounding))
        return false;
    Tvl::Sbe::TraceRecord record;
    if (!buffer.traceRing.empty()) {
        int trace = 0;
        if (!nearestIndex(buffer.traceRing, t, trace))
            return false;
        record.trace = rawOf(buffer.traceRing.at(trace));
    }
    record.ping = std::make_shared<Tvl::Data::PingResult>(*ping);
    record.sounding = rawOf(buffer.soundingRing.at(sounding));
    record.x0 = t;
    record.x1 = 0.0;
    if (const auto *sbp = dynamic_cast<const Tvl::Data::RawDataSbp *>(record.trace.get())) {
        if (!sbp->samples().empty()) {
            const auto range = sbp->sampleRange();
            m_sampleLow = std::min(m_sampleLow, double(range.first));
            m_sampleHigh = std::max(m_sampleHigh, double(range.second));
        }
    }
    buffer.channel.traces.push_back(record);
    buffer.channel.systemId = ping->systemId;
    buffer.channel.soundVelocity = record.effectiveSoundVelocity();
    ++buffer.added;
    return true;
}

void ESWidgetWorker::trim(SbeChannelBuffer &buffer) const
{
    auto &records = buffer.channel.traces;
    double reference = 0.0;
    if (!records.empty()) {
        reference = records.back().x0;
    } else if (!buffer.pending.empty()) {
        const auto *newest = buffer.pending.back().dataAs<Tvl::Data::PingResult>();
        reference = newest ? newest->time : 0.0;
    }
    if (reference == 0.0)
        return;
    const double span = m_settings.TimeSpan;
    const auto tooOld = [&](double x) { return std::abs(x - reference) > span; };
    // Records beyond the cap go as if they had left the time span.
    size_t excess = records.size() > SbeChannelBuffer::maxRecords
        ? records.size() - SbeChannelBuffer::maxRecords
        : 0;
    size_t dropped = 0;
    while (dropped < records.size() && (dropped < excess || tooOld(records[dropped].x0)))
        ++dropped;
    // A tile goes as soon as one of its traces goes: its elements point into the records.
    auto &defs = buffer.tileDefs;
    defs.erase(std::remove_if(defs.begin(), defs.end(),
                   [&](const std::shared_ptr<Tvl::Sbe::TileDef> &def) {
                       for (const Tvl::Sbe::TileElement &e : def->elements) {
                           if (tooOld(e.trace->x0))
                               return true;
                           for (size_t k = 0; k < dropped; ++k) {
                               if (e.trace == &records[k])
                                   return true;
                           }
                       }
                       return false;
                   }),
        defs.end());
    records.erase(records.begin(), records.begin() + std::ptrdiff_t(dropped));
    while (buffer.pending.size() > SbeChannelBuffer::maxPending)
        buffer.pending.pop_front();
    while (!buffer.pending.empty()) {
        const auto *oldest = buffer.pending.front().dataAs<Tvl::Data::PingResult>();
        if (oldest && !tooOld(oldest->time))
            break;
        buffer.pending.pop_front();
    }
}

void ESWidgetWorker::clearAll()
{
    for (auto &[id, buffer] : m_buffers)
        buffer.clear();
    m_fixes.clear();
    m_sampleLow = DBL_MAX;
    m_sampleHigh = -DBL_MAX;
}

void ESWidgetWorker::onRequest(const Tvl::OrvixShared::GuiMessage &request)
{
    const auto *content = dynamic_cast<const ESContentRequest *>(request.content.get());
    if (!content)
        return;
    Tvl::OrvixShared::GuiMessage reply;
    reply.content = answer(content->clear, content->settings);
    emit guiData(reply);
}

std::shared_ptr<ESContentReply> ESWidgetWorker::answer(bool clearFirst, const sESSettings &settings)
{
    if (settings != m_settings) {
        m_settings = settings;
        for (auto it = m_buffers.begin(); it != m_buffers.end();) {
            if (!m_settings.isSelected(it->first))
                it = m_buffers.erase(it);
            else
                ++it;
        }
    }
    if (clearFirst)
        clearAll();
    for (auto &[id, buffer] : m_buffers)
        trim(buffer);
    auto reply = std::make_shared<ESContentReply>();
    for (auto &[id, buffer] : m_buffers)
        addBuffer(buffer, *reply);
    return reply;
}

void ESWidgetWorker::addBuffer(SbeChannelBuffer &buffer, ESContentReply &reply)
{
    const auto &records = buffer.channel.traces;
    if (records.size() < 2 || buffer.added == buffer.sent)
        return;
    const Tvl::Sbe::sChannelVP *entry = nullptr;
    for (const auto &c : m_settings.view.channels) {
        if (c.systemId == buffer.channel.systemId) {
            entry = &c;
            break;
        }
    }
    if (!entry)
        return;
    const Tvl::Sbe::TileRenderer renderer(
        buffer.channel, *entry, m_settings.view.BackgroundColor, m_settings.view.DolMethod);
    int restart = -1;
    int base = 0;
    if (!buffer.tileDefs.empty()) {
        const auto &last = *buffer.tileDefs.back();
        if (!last.elements.empty())
            restart = buffer.findPing(last.elements.front().trace->pingTime(), 2, 0.0);
        base = last.sequenceNumber;
    }
    for (size_t i = size_t(std::max(restart + 1, 0)); i < records.size(); ++i) {
        const Tvl::Sbe::TraceRecord &r = records[i];
        if (r.pingTime() <= buffer.lastSentTime || !r.ping || r.ping->beams.empty())
            continue;
        const Tvl::Data::PingBeam &beam = r.ping->beams[r.ping->beams.size() / 2];
        ESSounding s;
        s.systemId = buffer.channel.systemId;
        s.time = r.x0;
        s.pingReferenceHeight = r.ping->tdHeight;
        s.easting = beam.easting;
        s.northing = beam.northing;
        s.height = Tvl::Data::getBeamZ(beam);
        s.rejected = (beam.flags & 0x01) != 0;
        if (m_settings.view.ShowGridReference) {
            double mean = 0.0, confidence = 0.0, intensity = 0.0, reference = 0.0;
            uint32_t count = 0, rejected = 0;
            if (GridHandling::instance().cellInfoAt(beam.easting, beam.northing, mean, count,
                    rejected, confidence, intensity, reference)
                && count > 0)
                s.gridReferenceHeight = reference;
        }
        reply.soundings.push_back(s);
        buffer.lastSentTime = r.pingTime();
    }
    reply.fixes.insert(reply.fixes.end(), m_fixes.begin(), m_fixes.end());
    m_fixes.clear();
    const auto defs = renderer.buildTiles(50, restart, -1);
    if (defs.empty())
        return;
    buffer.sent = buffer.added;
    if (restart != -1) {
        buffer.tileDefs.pop_back();
        --base;
    }
    const Tvl::Sbe::TraceRecord *lastRecord = nullptr;
    for (const auto &def : defs) {
        def->sequenceNumber = ++base;
        buffer.tileDefs.push_back(def);
        const Tvl::Math::Rect2D area(def->elements.front().rect.left, def->zMax,
            def->elements.back().rect.right, def->zMin);
        auto tile = std::make_shared<Tvl::Util::Tile>(def->sequenceNumber, def->channelId, 0, area);
        lastRecord = def->elements.back().trace;
        tile->value = lastRecord ? lastRecord->x0 : 0.0;
        tile->opacity = 1.0 - entry->transparency / 100.0;
        if (entry->showTrace)
            renderer.renderTile(tile->image, *def, m_sampleLow, m_sampleHigh);
        reply.tiles.push_back(tile);
    }
    if (lastRecord) {
        if (buffer.channel.systemId == m_settings.SbeSystem1)
            reply.latestTrace1 = *lastRecord;
        else if (buffer.channel.systemId == m_settings.SbeSystem2)
            reply.latestTrace2 = *lastRecord;
    }
}

} // namespace Display
