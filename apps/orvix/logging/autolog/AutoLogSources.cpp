#include "logging/autolog/IActiveLineSource.h"
#include "logging/autolog/IAreaSource.h"

IActiveLineSource::~IActiveLineSource() = default;

IAreaSource::~IAreaSource() = default;
