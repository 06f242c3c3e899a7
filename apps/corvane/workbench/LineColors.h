#pragma once

#include <QColor>

#include <cstdint>
#include <map>
#include <set>

struct CalCombi;

// Every survey line's own colour, the same in the file list and the pair list: 36 colours by
// raw-file index.
QColor lineColor(int fileIndex);

// The angles (1 roll, 2 pitch, 3 heading) each file of a combination is used for.
std::map<int32_t, std::set<int32_t>> combinationFileUse(const CalCombi &combi);
