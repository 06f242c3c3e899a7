#pragma once

#include "logging/autolog/AutoLogDecision.h"

#include <QObject>

namespace Tvl::Data {
class IData;
} // namespace Tvl::Data
namespace Tvl::OrvixShared {
class GlobalSettings;
} // namespace Tvl::OrvixShared
namespace Tvl::SurveyConfig {
class SurveyConfiguration;
} // namespace Tvl::SurveyConfig

// One rule of automatic logging: judges items and asks to start, stop or pause; it never
// touches files.
class AutoLogBase : public QObject
{
    Q_OBJECT

public:
    explicit AutoLogBase(QObject *parent = nullptr);
    ~AutoLogBase() override;

    // The AutoLogging mode this rule serves.
    virtual int kind() const = 0;
    virtual void configure(const Tvl::SurveyConfig::SurveyConfiguration &config,
        const Tvl::OrvixShared::GlobalSettings &settings)
        = 0;
    // The logger holds the rule back for EOLTimeout seconds after a stop.
    virtual bool usesEndOfLineTimeout() const = 0;
    // Judges raw-data messages (kind 504) rather than line-offset results.
    virtual bool readsRawData() const = 0;
    virtual AutoLogDecision evaluate(const Tvl::Data::IData &item) = 0;
};
