#pragma once

#include <QColor>
#include <QIcon>
#include <QString>
#include <QStringList>

#include <vector>

// The suite's colour vocabulary: 37 standard colours (ids 100..136) and 145 named colours
// (ids 1000..1144). Other code stores the ids in place of colours, so they never change.
namespace Tvl::Colors {

constexpr int firstStandardColorId = 100;
constexpr int lastStandardColorId = 136;
constexpr int firstNamedColorId = 1000;
constexpr int lastNamedColorId = 1144;

// Invalid outside 100..136.
QColor standardColor(int id);
// "???" outside 100..136.
QString standardColorName(int id);
// First id whose colour is equal (QColor equality, alpha and colour model included); 100 when
// none is.
int standardColorId(const QColor &color);
// Id 100 + n % 37 (truncating, so a negative n below a multiple gives an invalid colour).
QColor cycleStandardColor(int n);
// Id 100 + n % 16: the sixteen basic colours in turn.
QColor cycleBasicColor(int n);
void standardColorTable(QStringList &names, std::vector<int> &ids, std::vector<QColor> &colors);
void standardColorList(QStringList &names, std::vector<QColor> &colors);
void standardColors(std::vector<QColor> &colors);
QStringList standardColorNames();

// White outside 1000..1144.
QColor namedColor(int id);
// "???" outside 1000..1144.
QString namedColorName(int id);
void namedColorTable(QStringList &names, std::vector<int> &ids, std::vector<QColor> &colors);
void namedColorList(QStringList &names, std::vector<QColor> &colors);
void namedColors(std::vector<QColor> &colors);

// Red, green and blue each within 125..129.
bool isMidGrey(const QColor &color);

// A filled circle with a 2-pixel outline on a transparent square of the size.
QIcon colorSwatchIcon(const QColor &outline, const QColor &fill, int size);
// The same circle, left half in one colour and right half in the other.
QIcon splitColorIcon(const QColor &outline, const QColor &left, const QColor &right, int size);

} // namespace Tvl::Colors
