#include "modules/Automation.h"

Automation::Automation() = default;

Automation::~Automation() = default;

QVector<qint32> Automation::subscribedKinds() const
{
    return { 100 };
}

void Automation::refreshTransitLine() { }
