#pragma once

#include "acquisition/io/PortControl.h"

// Writes the device's request at each tick of the worker, while the port is connected.
class TickRequestControl : public Tvl::IO::PortControl
{
    Q_OBJECT

public:
    // A connect (0) starts the requests, a disconnect (1) ends them.
    QByteArray connectionChanged(qint32 state) override;
    // The worker's tick.
    void settingsFromWorker(qint32 nToken, const QVariantMap &settings) override;

    bool isRequesting() const { return m_requesting; }

protected:
    virtual QByteArray request() const = 0;

private:
    bool m_requesting = false;
};
