#pragma once

#include <QString>
#include <QStringList>

namespace Tvl::Traject {

// What the trajectory editor opens with, handed over in a small INI file.
struct EditorStartup
{
    QString surveyConfig;
    QString trajectoryFile; // empty when the processing uses no trajectory
    QStringList rawFiles;

    void clear();
    // False with the reason when the file could not be written (the old one then stays).
    bool writeTo(const QString &path, QString *error = nullptr) const;
    bool write(QString *error = nullptr) const;
    // False, with the record cleared, when the file names no survey configuration.
    bool readFrom(const QString &path);
    bool read();
    // In a folder of the account's own in the temporary folder, made when missing; where
    // another account took its name, a new one of a unique name: ask once and hand the path on.
    // Empty where no such folder can be made.
    static QString defaultPath();
    // The trajectory is in the suite's own format, by its suffix in any case.
    bool isOwnTrajectoryFile() const;
};

} // namespace Tvl::Traject
