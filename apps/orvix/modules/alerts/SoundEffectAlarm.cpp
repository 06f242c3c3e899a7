#include "modules/alerts/SoundEffectAlarm.h"

#include <QSoundEffect>
#include <QUrl>

SoundEffectAlarm::SoundEffectAlarm(QObject *parent)
    : m_effect(new QSoundEffect(parent))
{
    m_effect->setSource(QUrl(QStringLiteral("qrc:/Orvix/Resources/emergency.wav")));
    m_effect->setLoopCount(QSoundEffect::Infinite);
    m_effect->setVolume(1.0);
}

SoundEffectAlarm::~SoundEffectAlarm() = default;

bool SoundEffectAlarm::isPlaying() const
{
    return m_effect->isPlaying();
}

void SoundEffectAlarm::play()
{
    m_effect->play();
}

void SoundEffectAlarm::stop()
{
    m_effect->stop();
}
