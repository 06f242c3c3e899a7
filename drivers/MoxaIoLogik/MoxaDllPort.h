#pragma once

#include "acquisition/io/PortPseudo.h"
#include "surveyconfig/PortProperties.h"

#include <QMutex>
#include <QVector>

#include <memory>

class QTimer;

namespace Tvl::Platform {
class IMxio;
}

// An ioLogik module reached through the MXIO library: each poll reads its inputs into a
// "$TVLMOXA" sentence in this port's queue and writes the outputs last handed to it.
class MoxaDllPort : public Tvl::IO::PortPseudo
{
    Q_OBJECT

public:
    explicit MoxaDllPort(std::shared_ptr<Tvl::Platform::IMxio> mxio);
    ~MoxaDllPort() override;

    // True when connected.
    bool open(const Tvl::SurveyConfig::Devices::sPortProperties &properties) override;
    bool close() override;

    void setInputInterval(int intervalMs);
    // 3000 analog outputs, 4000 digital outputs, 5000 relays; other groups change nothing.
    void setOutputValues(int group, const QVector<double> &values);
    // One reading, its sentence pushed, then the outputs written.
    void poll();

    int modelNumber() const { return m_model; }
    int inputInterval() const;
    // The name of a library result code; empty for 0 and codes it does not name.
    static QString resultName(int code);

private:
    void setDigitalOutputModes();
    void writeOutputs();
    void reportResult(int code, const char *function) const;
    void disconnectModule();

    std::shared_ptr<Tvl::Platform::IMxio> m_mxio;
    Tvl::SurveyConfig::Devices::sPortProperties m_properties;
    int m_handle = 0;
    quint16 m_model = 0;
    QString m_localAddress;
    QVector<double> m_analogOutputs;
    QVector<double> m_digitalOutputs;
    QVector<double> m_relays;
    int m_pollInterval = 100;
    std::unique_ptr<QTimer> m_pollTimer;
    mutable QMutex m_mutex;
};
