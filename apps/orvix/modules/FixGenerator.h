#pragma once

#include "acquisition/settings/GlobalSettings.h"
#include "modules/ModuleBase.h"
#include "modules/fixes/FixCoreInputs.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QTimer>

#include <functional>
#include <memory>

class FixCoreBase;

// Decides when a fix happens, numbers it, gives it the position of the
// steered location and publishes it; between fixes it repeats the last one
// once a second with the time to the next fix counted down.
class FixGenerator : public ModuleBase
{
    Q_OBJECT

public:
    enum eGenerateMode
    {
        ManualFix = 0,
        StartOfLine = 1,
        EndOfLine = 2,
        AutomaticFix = 3,
        RepeatFix = 4
    };
    Q_ENUM(eGenerateMode)

    static constexpr qint32 FlagNewFix = 0x1;
    static constexpr qint32 FlagStartOfLine = 0x2;
    static constexpr qint32 FlagEndOfLine = 0x4;
    static constexpr qint32 FlagPositionValid = 0x8;
    static constexpr qint32 FlagManualFix = 0x10;

    explicit FixGenerator(QObject *parent = nullptr);
    ~FixGenerator() override;

    bool runsInOwnThread() const override { return true; }
    QVector<qint32> subscribedKinds() const override;

    // The main window's manual fix: runs generateFixRecord(time, ManualFix)
    // in the generator's thread.
    static void postGenerateFixRecord(FixGenerator *generator, double time);

    void onSurveyConfiguration(const Tvl::OrvixShared::Message_SurveyConfig *item) override;
    void onGlobalSettings(const Tvl::OrvixShared::GlobalSettings *item) override;
    void onLoggerStatus(const Tvl::Data::LoggerStatus *item) override;
    void onRawDataStatus(const Tvl::OrvixShared::RawDataStatus *item) override;
    void onLineOffsetResult(const Tvl::Data::LineOffsetResult *item) override;
    void onParsedData(const Tvl::OrvixShared::Message_ParsedData *item) override;

    // The process clock, which stamps the fixes, and seconds on a counter that never steps,
    // which time them; tests give their own.
    void setClocks(std::function<double()> clock, std::function<double()> steadyClock);

    // The due checks of the two timers at that moment of the process clock.
    void checkFixDue(double now);
    void repeatIfQuiet(double now);

    const Tvl::Data::FixResult &lastFix() const { return m_inputs.lastFix; }
    bool isRecording() const { return m_recording; }
    bool isFixTimerActive() const { return m_fixTimer.isActive(); }
    int fixTimerInterval() const { return m_fixTimer.interval(); }
    qint32 externalFixObservationId() const { return m_externalFixObservationId; }

public slots:
    // Makes and sends one fix message; false when refused.
    bool generateFixRecord(double dCurrentTime, FixGenerator::eGenerateMode mode);

private slots:
    void onFixTimer();
    void onRepeatTimer();

private:
    bool isRemoteDisplayClient() const;
    bool accepts(eGenerateMode mode) const;
    void replaceCore();
    void findExternalFixObservation();
    // Since the last new fix, on the steady counter once there has been one.
    double secondsSinceLastFix(double now) const;

    Tvl::SurveyConfig::SurveyConfiguration_Ptr m_configuration;
    Tvl::OrvixShared::GlobalSettings m_settings;
    qint32 m_externalFixObservationId = 0;
    FixCoreInputs m_inputs;
    bool m_recording = false;
    bool m_online = false;
    double m_lastMessageTime = 0.0;
    // The steady counter at the last new fix and at the last message.
    bool m_hasFixed = false;
    double m_lastFixSteady = 0.0;
    double m_lastMessageSteady = 0.0;
    qint32 m_numberBase = 0;
    std::unique_ptr<FixCoreBase> m_core;
    QTimer m_fixTimer;
    QTimer m_repeatTimer;
    std::function<double()> m_clock;
    std::function<double()> m_steadyClock;
};

Q_DECLARE_METATYPE(FixGenerator::eGenerateMode)
