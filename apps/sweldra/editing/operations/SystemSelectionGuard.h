#pragma once

#include <cstdint>
#include <set>
#include <string>

namespace Tvl::Sp {
class Index;
}

// Lets every sensor system's pings through while it lives, then gives back the user's choice.
class SystemSelectionGuard
{
public:
    explicit SystemSelectionGuard(Tvl::Sp::Index &index);
    // Lets through every system but the excluded ones while it lives.
    SystemSelectionGuard(Tvl::Sp::Index &index, const std::set<std::pair<int32_t, std::wstring>> &excluded);
    ~SystemSelectionGuard();
    SystemSelectionGuard(const SystemSelectionGuard &) = delete;
    SystemSelectionGuard &operator=(const SystemSelectionGuard &) = delete;

private:
    Tvl::Sp::Index &m_index;
    std::set<std::pair<int32_t, std::wstring>> m_excluded;
};

// Enables a disabled file for as long as it lives.
class FileEnableGuard
{
public:
    FileEnableGuard(Tvl::Sp::Index &index, int32_t fileId);
    ~FileEnableGuard();
    FileEnableGuard(const FileEnableGuard &) = delete;
    FileEnableGuard &operator=(const FileEnableGuard &) = delete;

private:
    Tvl::Sp::Index &m_index;
    int32_t m_fileId;
    bool m_wasDisabled;
};
