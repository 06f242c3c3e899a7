#include "logging/autolog/AutoLogBase.h"

AutoLogBase::AutoLogBase(QObject *parent)
    : QObject(parent)
{ }

AutoLogBase::~AutoLogBase() = default;
