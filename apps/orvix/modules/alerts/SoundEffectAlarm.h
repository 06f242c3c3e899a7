#pragma once

#include "modules/alerts/IAlarmSound.h"

#include <QObject>

class QSoundEffect;

// The alarm as a looping sound effect. Without a sound device it stays
// silent and reports not playing.
class SoundEffectAlarm : public IAlarmSound
{
public:
    explicit SoundEffectAlarm(QObject *parent);
    ~SoundEffectAlarm() override;

    bool isPlaying() const override;
    void play() override;
    void stop() override;

private:
    QSoundEffect *m_effect; // owned by the parent
};
