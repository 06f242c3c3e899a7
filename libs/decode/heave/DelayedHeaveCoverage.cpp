#include "decode/heave/DelayedHeaveCoverage.h"

#include "decode/heave/TvlHveReader.h"

#include <QCoreApplication>

#include <algorithm>

namespace Tvl::Decode::DelayedHeave {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("DelayedHeave", text);
}

} // namespace

int coverageStatus(int pointCount, bool tableEmpty, double earliest, double latest,
    double firstRecord, double lastRecord)
{
    if (pointCount <= 0)
        return 5;
    if (tableEmpty)
        return 4;
    if (latest == 0.0 || earliest == 0.0)
        return 1;
    if (earliest < firstRecord)
        return 2;
    if (latest > lastRecord)
        return 3;
    return 0;
}

QString coverageShortText(int status)
{
    switch (status) {
    case 0: return tr("OK");
    case 1: return tr("Invalid Point Time!");
    case 2: return tr("Heave Too New!");
    case 3: return tr("Heave Too Old!");
    case 4: return tr("No Heave Data!");
    case 5: return tr("No Point Data!");
    default: return QStringLiteral("???");
    }
}

QString coverageLongText(int status)
{
    switch (status) {
    case 0: return QString();
    case 1: return tr("The point data has invalid times, maybe the imported format contains no times.");
    case 2: return tr("The point data is older than the heave data.");
    case 3: return tr("The point data is newer than the heave data.");
    case 4: return tr("There is no Heave Data loaded.");
    case 5: return tr("There is No Point Data.");
    default: return tr("An unknown error occurred.");
    }
}

QString previewTitle(const QString &fileName, size_t records)
{
    QString title = QStringLiteral("Delayed Heave - ") + fileName;
    if (std::min(records, previewLimit) == previewLimit)
        title += QStringLiteral(" [Shows only first 10000 values]");
    return title;
}

bool loadSortedHeaveFile(const QString &path, std::vector<DelayedHeaveSample> &samples,
    Util::IProgress *progress, QString *error)
{
    samples.clear();
    if (error)
        error->clear();
    TvlHveReader reader;
    if (reader.open(path)) {
        if (!reader.readRange(samples, 0.0, 0.0, progress)) {
            samples.clear();
            if (error)
                *error = reader.readError();
        }
        reader.close();
    }
    std::stable_sort(samples.begin(), samples.end(),
        [](const DelayedHeaveSample &a, const DelayedHeaveSample &b) { return a.time < b.time; });
    return !samples.empty();
}

} // namespace Tvl::Decode::DelayedHeave
