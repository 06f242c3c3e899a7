#include "project/ProjectPingProvider.h"

#include "project/ProjectManagement.h"
#include "project/QueryPingIterator.h"

ProjectPingProvider::ProjectPingProvider(ProjectManagement &project)
    : m_project(project)
{
}

std::shared_ptr<Tvl::Sp::PingResultIterator> ProjectPingProvider::pingsInArea(
    const Tvl::Math::OrientedBox2D &area)
{
    Tvl::Sp::FileQueryResults query;
    m_project.getIndex().queryPings(query, area, -1);
    return std::make_shared<Tvl::Sp::QueryPingIterator>(query, m_project.fileCache());
}
