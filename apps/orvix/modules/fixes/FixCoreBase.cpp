#include "modules/fixes/FixCoreBase.h"

FixCoreBase::FixCoreBase(const FixCoreInputs &inputs)
    : m_inputs(inputs)
{ }

FixCoreBase::~FixCoreBase() = default;

void FixCoreBase::setup(const Tvl::OrvixShared::FixGenerationSetup &settings)
{
    m_settings = settings;
}
