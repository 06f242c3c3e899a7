#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <set>

// What a new trajectory is made from, edited by the create-from-raw wizard and its pages.
struct sCreateFromRawData
{
    QStringList files;
    QString surveyConfigFile;
    QString lastRawFolder;
    int fileType = 0;
    int vehicleId = 0;
    int filterPeriod = 30;
    std::set<int32_t> acceptedQualities { 4 };

    // The folder of the first listed file, else the last raw folder.
    QString lastFolder() const;
};
