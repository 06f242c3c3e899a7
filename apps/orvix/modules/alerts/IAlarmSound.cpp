#include "modules/alerts/IAlarmSound.h"

IAlarmSound::~IAlarmSound() = default;
