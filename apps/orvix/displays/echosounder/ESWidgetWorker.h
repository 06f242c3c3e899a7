#pragma once

#include "displaybase/OrvixWidgetWorker.h"
#include "displays/echosounder/SbeChannelBuffer.h"
#include "displays/echosounder/sESSettings.h"

#include "data/results/FixResult.h"

#include <map>
#include <vector>

namespace Display {

class ESContentReply;

// The echosounder display's end of the bus: pairs each single-beam ping with its nearest raw
// sounding and trace, keeps them for the time span, and answers each request with new
// echogram tiles rendered here, the new soundings, the fixes and the newest traces.
class ESWidgetWorker : public OrvixWidgetWorker
{
    Q_OBJECT

public:
    explicit ESWidgetWorker(int queueLimit, QObject *parent = nullptr);
    ~ESWidgetWorker() override;

    void receiveMessage(const Tvl::OrvixShared::OrvixMessage &message) override;
    void onRequest(const Tvl::OrvixShared::GuiMessage &request) override;

    // The reply for a request, as onRequest emits it.
    std::shared_ptr<ESContentReply> answer(bool clearFirst, const sESSettings &settings);

    const std::map<int, SbeChannelBuffer> &buffers() const { return m_buffers; }
    const sESSettings &settings() const { return m_settings; }

private:
    void onPing(const Tvl::OrvixShared::OrvixMessage &message);
    void onParsedData(const Tvl::OrvixShared::OrvixMessage &message);
    void matchPending();
    bool pair(SbeChannelBuffer &buffer, const Tvl::OrvixShared::OrvixMessage &message);
    void trim(SbeChannelBuffer &buffer) const;
    void clearAll();
    void addBuffer(SbeChannelBuffer &buffer, ESContentReply &reply);

    std::map<int, SbeChannelBuffer> m_buffers;
    sESSettings m_settings;
    std::vector<Tvl::Data::FixResult> m_fixes;
    double m_sampleLow;
    double m_sampleHigh;
};

} // namespace Display
