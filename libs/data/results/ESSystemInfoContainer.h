#pragma once

#include <QtGlobal>

#include <map>
#include <string>

namespace Tvl::Data {

struct ESSystemInfo
{
    qint32 systemId = 0;
    std::wstring name;
    qint32 value = 0;
    qint32 flags = 0;
};

// Per-system information kept with recorded files, ordered by system id.
class ESSystemInfoContainer
{
public:
    // Creates or overwrites the entry of the system; its flags start again at 0.
    void addSystemInfo(int systemId, const std::wstring &name, int value);
    // Creates or overwrites the entry with all its fields, flags included.
    void addSystemInfo(const ESSystemInfo &info);
    // False when the system has no entry.
    bool setFlags(int systemId, qint32 flags);

    const std::map<qint32, ESSystemInfo> &systems() const { return m_systems; }

private:
    std::map<qint32, ESSystemInfo> m_systems;
};

} // namespace Tvl::Data
