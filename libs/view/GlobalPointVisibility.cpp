/*
 * Keeps which points are shown, as three rejection flags and one bit per class, and converts the
 * class bits to and from number sets, comma-joined text and settings. The setters that take a list
 * first put all bits into the opposite state and then switch the named ones, so the list describes
 * the whole state. The visible and hidden variants share private helpers that take the wanted
 * state as a bool. Settings are written as hidden classes, while reading also accepts the older
 * visible list.
 */
#include "view/GlobalPointVisibility.h"

#include <QSettings>
#include <QStringList>

namespace Tvl::View {

namespace {

// The keys below start with this name and a slash, which lets writeSettings remove them all in one
// call.
const QString Group = QStringLiteral("GlobalPointVisibility");
const QString RejectAutoKey = QStringLiteral("GlobalPointVisibility/RejectAuto");
const QString RejectManualKey = QStringLiteral("GlobalPointVisibility/RejectManual");
const QString RejectOriginalKey = QStringLiteral("GlobalPointVisibility/RejectOriginal");
const QString HiddenClassesKey = QStringLiteral("GlobalPointVisibility/HiddenClasses");
// The older form: the visible ones of the classes 0 to 31; read only.
const QString VisibleClassesKey = QStringLiteral("GlobalPointVisibility/VisibleClasses");
constexpr int OlderFormClassCount = 32;

} // namespace

GlobalPointVisibility::GlobalPointVisibility()
    : classVisible(ClassCount, true)
{ }

void GlobalPointVisibility::resetDefaults()
{
    showRejectAuto = true;
    showRejectManual = true;
    showRejectOriginal = true;
    // Resizing leaves existing bits as they are, so a hidden class stays hidden.
    classVisible.resize(ClassCount, true);
}

// One shown kind is enough: flags 12 with manual hidden and automatic shown give true. Flags with
// none of the three bits, 0 included, give false, so false does not by itself mean that a rejected
// point is hidden.
bool GlobalPointVisibility::isRejectionShown(int flags) const
{
    return ((flags & 4) && showRejectManual) || ((flags & 8) && showRejectAuto)
        || ((flags & 2) && showRejectOriginal);
}

void GlobalPointVisibility::showAllClasses()
{
    // Keeps the current length, which code outside can change because the vector is public.
    classVisible.assign(classVisible.size(), true);
}

void GlobalPointVisibility::hideAllClasses()
{
    classVisible.assign(classVisible.size(), false);
}

std::set<int> GlobalPointVisibility::visibleClasses() const
{
    return classesWhere(true);
}

std::set<int> GlobalPointVisibility::hiddenClasses() const
{
    return classesWhere(false);
}

void GlobalPointVisibility::setVisibleClasses(const std::set<int> &classes)
{
    hideAllClasses();
    setClasses(classes, true);
}

void GlobalPointVisibility::setHiddenClasses(const std::set<int> &classes)
{
    showAllClasses();
    setClasses(classes, false);
}

QString GlobalPointVisibility::visibleClassesText() const
{
    return classesText(true);
}

QString GlobalPointVisibility::hiddenClassesText() const
{
    return classesText(false);
}

void GlobalPointVisibility::setVisibleClassesText(const QString &text)
{
    hideAllClasses();
    setClassesFromText(text, true);
}

void GlobalPointVisibility::setHiddenClassesText(const QString &text)
{
    showAllClasses();
    setClassesFromText(text, false);
}

void GlobalPointVisibility::readSettings(QSettings &settings)
{
    // The class bits need their full length before a list is applied, since setClasses drops
    // numbers beyond it.
    resetDefaults();
    showRejectAuto = settings.value(RejectAutoKey, true).toBool();
    showRejectManual = settings.value(RejectManualKey, true).toBool();
    showRejectOriginal = settings.value(RejectOriginalKey, true).toBool();
    // Tested by presence, not by content: an empty list is a valid entry and means that no class
    // is hidden. When both keys exist, this one wins.
    if (settings.contains(HiddenClassesKey)) {
        setHiddenClassesText(settings.value(HiddenClassesKey).toString());
    } else if (settings.contains(VisibleClassesKey)) {
        setVisibleClassesText(settings.value(VisibleClassesKey).toString());
        // The older list says nothing about classes from 32 on, and the call above has just hidden
        // them. A stored "1,2" thus shows 1, 2 and 32 to 254.
        for (size_t i = OlderFormClassCount; i < classVisible.size(); ++i)
            classVisible[i] = true;
    }
}

void GlobalPointVisibility::writeSettings(QSettings &settings) const
{
    // Takes the older VisibleClasses key away too, so that only one form remains stored.
    settings.remove(Group);
    settings.setValue(RejectAutoKey, showRejectAuto);
    settings.setValue(RejectManualKey, showRejectManual);
    settings.setValue(RejectOriginalKey, showRejectOriginal);
    settings.setValue(HiddenClassesKey, hiddenClassesText());
}

bool GlobalPointVisibility::operator==(const GlobalPointVisibility &other) const
{
    return showRejectAuto == other.showRejectAuto && showRejectManual == other.showRejectManual
        && showRejectOriginal == other.showRejectOriginal && classVisible == other.classVisible;
}

// The set sorts its numbers, which gives classesText its rising order.
std::set<int> GlobalPointVisibility::classesWhere(bool visible) const
{
    std::set<int> classes;
    for (size_t i = 0; i < classVisible.size(); ++i) {
        if (classVisible[i] == visible)
            classes.insert(static_cast<int>(i));
    }
    return classes;
}

QString GlobalPointVisibility::classesText(bool visible) const
{
    QStringList parts;
    for (int number : classesWhere(visible))
        parts << QString::number(number);
    return parts.join(',');
}

void GlobalPointVisibility::setClasses(const std::set<int> &classes, bool visible)
{
    for (int number : classes) {
        if (number >= 0 && number < static_cast<int>(classVisible.size()))
            classVisible[number] = visible;
    }
}

void GlobalPointVisibility::setClassesFromText(const QString &text, bool visible)
{
    // Splitting an empty text would give one empty part, which toInt turns into class 0. Returning
    // here leaves the state set by the caller: all shown for a hidden list, all hidden for a
    // visible one.
    if (text.isEmpty())
        return;
    std::set<int> classes;
    // A text of "3,x,7" gives the classes 0, 3 and 7.
    for (const QString &part : text.split(','))
        classes.insert(part.toInt());
    setClasses(classes, visible);
}

} // namespace Tvl::View
