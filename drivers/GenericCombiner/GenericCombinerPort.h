#pragma once

#include "acquisition/io/PortPseudo.h"

// The combined device's port: the worker pushes its sentences in.
class GenericCombinerPort : public Tvl::IO::PortPseudo
{
    Q_OBJECT
};
