#pragma once

#include <QString>

#include <set>
#include <vector>

class QSettings;

namespace Tvl::View {

// Which survey points the point views show: rejected points of each kind of rejection, and
// the visible point classes 0 to 254. Kept under the settings group "GlobalPointVisibility".
class GlobalPointVisibility
{
public:
    static constexpr int ClassCount = 255;

    GlobalPointVisibility();

    // The three flags set; the class bits made ClassCount long, new ones visible.
    void resetDefaults();
    // Whether a point with these rejection flags (8 automatic, 4 manual, 2 original) is shown.
    bool isRejectionShown(int flags) const;

    void showAllClasses();
    void hideAllClasses();
    std::set<int> visibleClasses() const;
    std::set<int> hiddenClasses() const;
    // Numbers outside the class range are ignored.
    void setVisibleClasses(const std::set<int> &classes);
    void setHiddenClasses(const std::set<int> &classes);
    // Decimal numbers joined by "," in rising order.
    QString visibleClassesText() const;
    QString hiddenClassesText() const;
    // A part that is no number, an empty one too, counts as class 0.
    void setVisibleClassesText(const QString &text);
    void setHiddenClassesText(const QString &text);

    void readSettings(QSettings &settings);
    void writeSettings(QSettings &settings) const;

    // idSet is carried along but not compared.
    bool operator==(const GlobalPointVisibility &other) const;
    bool operator!=(const GlobalPointVisibility &other) const { return !(*this == other); }

    bool showRejectAuto = true;
    bool showRejectManual = true;
    bool showRejectOriginal = true;
    std::vector<bool> classVisible;
    // Its meaning belongs to the point views that use it.
    std::set<int> idSet;

private:
    std::set<int> classesWhere(bool visible) const;
    QString classesText(bool visible) const;
    void setClasses(const std::set<int> &classes, bool visible);
    void setClassesFromText(const QString &text, bool visible);
};

} // namespace Tvl::View
