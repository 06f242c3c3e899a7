#pragma once

#include <QString>

#include <functional>

namespace Tvl::AppUtil {

// Moving a program's settings file aside when the user asks for a clean start.
class CleanStart
{
public:
    static constexpr int maxBackups = 198;

    // folder + "/" + applicationName + ".bak" + number + ".ini".
    static QString backupPath(const QString &folder, const QString &applicationName, int number);

    // Only when Shift is held and the file exists is the user asked; on Yes the file is renamed
    // to the first free backup name. Whether it was renamed; a failed rename is silent.
    static bool offer(const QString &folder, const QString &applicationName, bool shiftHeld,
        const std::function<bool()> &userAgrees);
};

} // namespace Tvl::AppUtil
