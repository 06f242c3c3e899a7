#pragma once

#include <QString>

namespace Tvl::Plugin {

// One point file of the open project as a plug-in sees it.
struct ProjectFileInfo
{
    static constexpr int InChangeList = 1;
    static constexpr int InSelectedArea = 2;
    static constexpr int SelectedLine = 4;

    int enabled = 0;
    int flags = 0;
    QString name;
    int fileId = -1;
    // The file entry's other integer, passed on unchanged.
    int entryValue = 0;
};

} // namespace Tvl::Plugin
