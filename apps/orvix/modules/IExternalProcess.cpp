#include "modules/IExternalProcess.h"

IExternalProcess::~IExternalProcess() = default;
