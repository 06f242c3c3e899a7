#include "widgets/combos/QColorComboBox.h"

#include "widgets/colors/ColorDistance.h"
#include "widgets/colors/NamedColors.h"
#include "widgets/detail/ComboSizing.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

#include <limits>
#include <map>

namespace Tvl::Widgets {

namespace {

constexpr int colorRole = Qt::UserRole;
constexpr int userColorRole = Qt::UserRole + 1;

// The one process-wide state of the widget library: user colours per colour set.
std::map<int, std::vector<QColor>> &userColorStore()
{
    static std::map<int, std::vector<QColor>> store;
    return store;
}

bool isTransparentEntry(const QColor &color)
{
    return color.isValid() && color == QColor(Qt::transparent);
}

} // namespace

QColorComboBox::QColorComboBox(QWidget *parent)
    : QComboBoxFast(parent)
    , m_swatchBasis(height())
{
    connect(
        this, QOverload<int>::of(&QComboBox::activated), this, &QColorComboBox::emitActivatedColor);
    connect(this, QOverload<int>::of(&QComboBox::highlighted), this,
        &QColorComboBox::emitHighlightedColor);
}

void QColorComboBox::beginFill(int colorSet, bool withTransparent)
{
    m_colorSet = colorSet;
    if (withTransparent && !(count() > 0 && isTransparentEntry(colorAt(0))))
        insertColor(0, QColor(Qt::transparent), tr("<Transparent>"), false);
}

void QColorComboBox::appendColors(const QStringList &names, const std::vector<QColor> &colors)
{
    for (int i = 0; i < names.size() && i < static_cast<int>(colors.size()); ++i)
        insertColor(colorCount(), colors[static_cast<size_t>(i)], names.at(i), false);
    refreshUserColors();
}

void QColorComboBox::setBasicColors(bool withTransparent)
{
    beginFill(BasicSet, withTransparent);
    const QStringList names = { tr("Black"), tr("White"), tr("Red"), tr("Dark red"), tr("Green"),
        tr("Dark green"), tr("Blue"), tr("Dark blue"), tr("Cyan"), tr("Dark cyan"), tr("Magenta"),
        tr("Dark magenta"), tr("Yellow"), tr("Dark yellow"), tr("Gray"), tr("Dark gray"),
        tr("Light gray") };
    const std::vector<QColor> colors = { Qt::black, Qt::white, Qt::red, Qt::darkRed, Qt::green,
        Qt::darkGreen, Qt::blue, Qt::darkBlue, Qt::cyan, Qt::darkCyan, Qt::magenta, Qt::darkMagenta,
        Qt::yellow, Qt::darkYellow, Qt::gray, Qt::darkGray, Qt::lightGray };
    appendColors(names, colors);
}

void QColorComboBox::fillFromTable(
    int colorSet, bool withTransparent, void (*table)(QStringList &, std::vector<QColor> &))
{
    beginFill(colorSet, withTransparent);
    QStringList names;
    std::vector<QColor> colors;
    table(names, colors);
    appendColors(names, colors);
}

void QColorComboBox::setNamedColors(bool withTransparent)
{
    fillFromTable(NamedSet, withTransparent, &Colors::namedColorList);
}

void QColorComboBox::setStandardColors(bool withTransparent)
{
    fillFromTable(StandardSet, withTransparent, &Colors::standardColorList);
}

void QColorComboBox::setGreyColors(bool withTransparent)
{
    fillFromTable(GreySet, withTransparent, [](QStringList &names, std::vector<QColor> &colors) {
        for (const int id : { 115, 107, 108, 132 }) {
            names.append(Colors::standardColorName(id));
            colors.push_back(Colors::standardColor(id));
        }
    });
}

void QColorComboBox::addColor(int index, const QColor &color, const QString &name)
{
    insertColor(index, color, name, false);
}

void QColorComboBox::insertColor(
    int index, const QColor &color, const QString &name, bool userColor)
{
    const int side = static_cast<int>(m_swatchBasis * 0.75);
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    if (color.isValid()) {
        QPainter painter(&pixmap);
        if (isTransparentEntry(color)) {
            pixmap.fill(Qt::white);
            painter.fillRect(0, 0, side, side, QBrush(Qt::black, Qt::BDiagPattern));
            painter.setPen(Qt::black);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(0, 0, side - 1, side - 1);
        } else {
            painter.setPen(Qt::gray);
            painter.setBrush(QBrush(color, Qt::SolidPattern));
            painter.drawRect(0, 0, side, side);
        }
    }
    QIcon icon;
    icon.addPixmap(pixmap, QIcon::Normal, QIcon::Off);
    if (m_moreEntry && index > colorCount())
        index = colorCount();
    insertItem(index, icon, name, color);
    setItemData(index, userColor, userColorRole);
}

int QColorComboBox::colorCount() const
{
    return m_moreEntry ? count() - 1 : count();
}

QColor QColorComboBox::colorAt(int index) const
{
    if (m_moreEntry && index == count() - 1)
        return QColor();
    const QVariant data = itemData(index, colorRole);
    return data.canConvert<QColor>() ? data.value<QColor>() : QColor();
}

int QColorComboBox::indexOfColor(const QColor &color) const
{
    for (int i = 0; i < colorCount(); ++i) {
        const QVariant data = itemData(i, colorRole);
        if (data.isValid() && data.value<QColor>() == color)
            return i;
    }
    return -1;
}

void QColorComboBox::setCurrentColor(const QColor &color)
{
    const int found = indexOfColor(color);
    if (found >= 0) {
        setCurrentIndex(found);
        return;
    }
    // An invalid colour has no place in the box and never becomes a user colour.
    if (!color.isValid()) {
        setCurrentIndex(-1);
        return;
    }
    if (m_moreEntry) {
        addUserColor(color);
        syncUserColors();
        setCurrentIndex(colorCount() - 1);
        return;
    }
    // The transparent entry is the nearest only to a transparent colour: otherwise near-black
    // would pick it, as its red, green and blue equal black's.
    const bool wantsTransparent = color.alpha() == 0;
    int best = -1;
    double bestDistance = std::numeric_limits<double>::max();
    for (int i = 0; i < colorCount(); ++i) {
        const QColor candidate = colorAt(i);
        if ((candidate.alpha() == 0) != wantsTransparent)
            continue;
        const double distance = Colors::colorDistance(candidate, color);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    if (best >= 0)
        setCurrentIndex(best);
}

QColor QColorComboBox::currentColor() const
{
    const QVariant data = currentData(colorRole);
    return data.canConvert<QColor>() ? data.value<QColor>() : QColor();
}

void QColorComboBox::setMoreEntryEnabled(bool enabled)
{
    if (enabled == m_moreEntry)
        return;
    if (enabled) {
        addItem(QIcon(), tr("More..."));
        m_moreEntry = true;
        refreshUserColors();
    } else {
        removeItem(count() - 1);
        m_moreEntry = false;
    }
}

QString QColorComboBox::userColorText(int number) const
{
    return tr("<User Color %1>").arg(number);
}

void QColorComboBox::addUserColor(const QColor &color)
{
    std::vector<QColor> &colors = userColorStore()[m_colorSet];
    colors.push_back(color);
    insertColor(colorCount(), color, userColorText(static_cast<int>(colors.size())), true);
}

void QColorComboBox::refreshUserColors()
{
    if (!m_moreEntry)
        return;
    const auto found = userColorStore().find(m_colorSet);
    if (found == userColorStore().end() || found->second.empty())
        return;
    const std::vector<QColor> &colors = found->second;
    const int present = static_cast<int>(userColorEntries().size());
    const int entries = count();
    for (int e = present; e < static_cast<int>(colors.size()); ++e)
        insertColor(entries + (e - present) - 1, colors[static_cast<size_t>(e)],
            userColorText(e + 1), true);
}

void QColorComboBox::syncUserColors()
{
    if (!m_moreEntry || !parentWidget())
        return;
    QWidget *top = parentWidget()->window();
    for (QColorComboBox *other : top->findChildren<QColorComboBox *>()) {
        if (other != this && other->isMoreEntryEnabled())
            other->refreshUserColors();
    }
}

std::vector<std::pair<int, QColor>> QColorComboBox::userColorEntries() const
{
    std::vector<std::pair<int, QColor>> entries;
    for (int i = 0; i < count(); ++i) {
        if (itemData(i, userColorRole).toBool())
            entries.emplace_back(i, colorAt(i));
    }
    return entries;
}

void QColorComboBox::clearUserColors()
{
    userColorStore().clear();
}

void QColorComboBox::showPopup()
{
    refreshUserColors();
    QComboBoxFast::showPopup();
}

QSize QColorComboBox::sizeHint() const
{
    return detail::comboSizeHintForText(this, tr("User Color 99"));
}

QColor QColorComboBox::pickColor()
{
    return QColorDialog::getColor(Qt::white, nullptr);
}

void QColorComboBox::emitActivatedColor(int index)
{
    QColor color;
    if (m_moreEntry && index == count() - 1) {
        const QColor picked = pickColor();
        if (picked.isValid()) {
            const int found = indexOfColor(picked);
            if (found >= 0) {
                setCurrentIndex(found);
            } else {
                addUserColor(picked);
                syncUserColors();
                setCurrentIndex(index);
            }
            color = picked;
        } else {
            setCurrentColor(m_lastActivated);
            color = m_lastActivated;
        }
    } else {
        color = colorAt(index);
    }
    update();
    m_lastActivated = color;
    emit activated(color);
}

void QColorComboBox::emitHighlightedColor(int index)
{
    if (m_moreEntry && index == count() - 1)
        return;
    emit highlighted(colorAt(index));
}

} // namespace Tvl::Widgets
