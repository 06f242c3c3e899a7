#pragma once

#include "acquisition/bus/OrvixMultiMessage.h"

#include <QObject>
#include <QVector>

#include <functional>

namespace Tvl::OrvixShared {

class IModuleInterface;

// A party's end of the bus. It lives in its party's thread (as a Qt child of
// the party when the party is a QObject) and hands every batch delivered to
// it to the party there.
class MessagePipe : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<void(const OrvixMultiMessage &)>;

    MessagePipe();
    ~MessagePipe() override;

    // Binds the pipe to the party, sets the kinds it subscribes to and
    // registers it with the distributor; attaching again replaces the
    // earlier registration.
    void attachModule(IModuleInterface *module, const QVector<qint32> &kinds);
    // Raw data, parsed data and both results.
    static QVector<qint32> defaultKinds();
    // Receives only batches without raw data, parsed data or results.
    void attachModuleBroadcastOnly(IModuleInterface *module);
    // Subscribes to raw data, parsed data and both results: receives every batch.
    void attachModuleDefaultKinds(IModuleInterface *module);

    const QVector<qint32> &subscribedKinds() const { return m_subscribedKinds; }

protected:
    void customEvent(QEvent *event) override;

private:
    Handler m_handler;
    QVector<qint32> m_subscribedKinds;
    bool m_registered = false;
};

} // namespace Tvl::OrvixShared
