#pragma once

#include "decode/heave/IDelayedHeaveReader.h"

#include <QString>

#include <cstddef>
#include <vector>

namespace Tvl::Decode::DelayedHeave {

// How a heave table covers point data: 5 no points, 4 no table, 1 a point time of 0,
// 2 points older than the table, 3 points newer than it, 0 covered; tested in that order.
int coverageStatus(int pointCount, bool tableEmpty, double earliest, double latest,
    double firstRecord, double lastRecord);
QString coverageShortText(int status);
QString coverageLongText(int status);

// A heave preview draws at most this many records; its title says so when it is full.
constexpr size_t previewLimit = 10000;
QString previewTitle(const QString &fileName, size_t records);

// The whole heave file sorted by time (stable); a file that does not read completely gives
// an empty table and false, and error the reader's text when it told why (cut while read).
bool loadSortedHeaveFile(const QString &path, std::vector<DelayedHeaveSample> &samples,
    Util::IProgress *progress, QString *error = nullptr);

} // namespace Tvl::Decode::DelayedHeave
