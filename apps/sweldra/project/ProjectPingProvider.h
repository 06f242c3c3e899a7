#pragma once

#include "grid/export/IPingDataProvider.h"

class ProjectManagement;

// The pings of the open project whose footprints meet an area, for the grid exporters that
// write soundings.
class ProjectPingProvider : public Tvl::Grid::Export::IPingDataProvider
{
public:
    explicit ProjectPingProvider(ProjectManagement &project);

    std::shared_ptr<Tvl::Sp::PingResultIterator> pingsInArea(const Tvl::Math::OrientedBox2D &area) override;

private:
    ProjectManagement &m_project;
};
