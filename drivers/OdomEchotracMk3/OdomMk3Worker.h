#pragma once

#include "OdomMk3Annotation.h"
#include "OdomMk3Settings.h"

#include "acquisition/drivers/DriverWorkerBase.h"

#include <QTimer>

// Marks the Mk3's paper roll at every new fix and, a moment later, prints the
// fix's annotation line.
class OdomMk3Worker : public Tvl::OrvixShared::DriverWorkerBase
{
    Q_OBJECT

public:
    static constexpr int annotationDelayMs = 250;
    static constexpr quint16 markParameter = 225;

    OdomMk3Worker();
    ~OdomMk3Worker() override;

    void configure(const Tvl::OrvixShared::DriverWorkerSetup &setup) override;
    void onDriverMessage(const Tvl::OrvixShared::DriverMessage &message) override;
    void onMessage(const Tvl::OrvixShared::OrvixMessage &message) override;

    const OdomMk3Settings &settings() const { return m_settings; }
    const OdomMk3FixContext &context() const { return m_context; }
    bool configured() const { return m_configured; }

protected:
    // Fixes, line offsets and the logger's status as well.
    QVector<qint32> busKinds() const override;

private:
    void sendAnnotation();

    qint32 m_deviceId = 0;
    OdomMk3Settings m_settings;
    bool m_configured = false;
    OdomMk3FixContext m_context;
    QString m_pendingText;
    // A child, so that it moves with the worker to its thread.
    QTimer m_timer { this };
};
