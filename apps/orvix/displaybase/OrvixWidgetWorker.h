#pragma once

#include "acquisition/bus/IModuleInterface.h"
#include "acquisition/bus/OrvixMessage.h"
#include "displaybase/GuiMessage.h"

#include <QObject>
#include <QVariantMap>

#include <deque>
#include <vector>

namespace Tvl::OrvixShared {
class GlobalSettings;
}
namespace Tvl::SurveyConfig {
class SurveyConfiguration;
}

namespace Display {

// A display's end of the bus, in a thread of its own: queues the messages of its kinds and
// hands them over in one reply per request.
class OrvixWidgetWorker : public QObject, public Tvl::OrvixShared::IModuleInterface
{
    Q_OBJECT

public:
    OrvixWidgetWorker(int queueLimit, const std::vector<int> &kinds, QObject *parent = nullptr);
    ~OrvixWidgetWorker() override;

    virtual void initialise(const Tvl::SurveyConfig::SurveyConfiguration &configuration,
        const Tvl::OrvixShared::GlobalSettings &settings, const QVariantMap &displaySettings);
    virtual void onRequest(const Tvl::OrvixShared::GuiMessage &request);
    virtual void sendToBus(const Tvl::OrvixShared::OrvixMessage &message);
    virtual bool acceptMessage(const Tvl::OrvixShared::OrvixMessage &message);

    void receiveMessage(const Tvl::OrvixShared::OrvixMessage &message) override;
    int queuedCount() const { return int(m_queue.size()); }

protected:
    // The queued messages, oldest first; the queue is empty afterwards.
    std::vector<Tvl::OrvixShared::OrvixMessage> takeQueued();

signals:
    void guiData(Tvl::OrvixShared::GuiMessage update);
    void globalSettings(Tvl::OrvixShared::OrvixMessage gs);
    void surveyConfiguration(Tvl::OrvixShared::OrvixMessage config);

private:
    int m_queueLimit;
    std::deque<Tvl::OrvixShared::OrvixMessage> m_queue;
};

} // namespace Display
