#pragma once

#include "acquisition/io/ThreadHandler.h"
#include "surveyconfig/PortProperties.h"

#include <QByteArray>
#include <QObject>

#include <vector>

struct RanvelSettings;

// Sends the corrections to up to three output ports and what each output port receives to
// its redirect port. Output port k has id k, its redirect port 100 + k.
class OutputHandling : public QObject
{
    Q_OBJECT

public:
    static constexpr qint32 redirectIdOffset = 100;

    explicit OutputHandling(QObject *parent = nullptr);
    ~OutputHandling() override;

    // Closes the running ports and opens those the settings use; true when one runs.
    bool start(const RanvelSettings &settings);
    void stop();
    void write(const QByteArray &data);

    // The port records start would open, in start order.
    static std::vector<Tvl::SurveyConfig::Devices::sPortProperties> portsToOpen(
        const RanvelSettings &settings);
    const std::vector<Tvl::SurveyConfig::Devices::sPortProperties> &activePorts() const
    {
        return m_activePorts;
    }

private:
    void onDataArrived();

    Tvl::IO::ThreadHandler m_threadHandler;
    std::vector<Tvl::SurveyConfig::Devices::sPortProperties> m_activePorts;
};
