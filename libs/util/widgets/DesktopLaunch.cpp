#include "util/widgets/DesktopLaunch.h"

#include "platform/desktop/DesktopPrograms.h"

namespace Tvl::AppUtil {

bool openInNotepad(const QString &path)
{
    return Platform::openInTextEditor(path);
}

bool showInFileManager(const QString &path)
{
    return Platform::openInFileManager(path);
}

} // namespace Tvl::AppUtil
