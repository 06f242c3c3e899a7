#pragma once

// The alarm the alert handling starts and stops.
class IAlarmSound
{
public:
    virtual ~IAlarmSound();

    virtual bool isPlaying() const = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
};
