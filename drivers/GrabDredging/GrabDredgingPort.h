#pragma once

#include "acquisition/io/PortPseudo.h"

// The pseudo port the grab worker writes its sentences into; the host reads them back like
// device data. It carries the driver's own class name and nothing else.
class GrabDredgingPort : public Tvl::IO::PortPseudo
{
    Q_OBJECT

public:
    GrabDredgingPort();
    ~GrabDredgingPort() override;
};
