#pragma once

#include "widgets/combos/QComboBoxFast.h"

#include <QColor>

#include <utility>
#include <vector>

namespace Tvl::Widgets {

// The suite's colour chooser: one entry per colour with a swatch and a name, optionally a
// transparent entry first, user colours and a trailing "More..." entry that opens the colour
// dialog. User colours are remembered per colour set for the whole process and offered in
// every box of that set.
class QColorComboBox : public QComboBoxFast
{
    Q_OBJECT

public:
    enum ColorSet
    {
        NoSet = 0,
        BasicSet = 1,
        NamedSet = 2,
        StandardSet = 3,
        GreySet = 4
    };

    explicit QColorComboBox(QWidget *parent = nullptr);

    void setBasicColors(bool withTransparent);
    void setNamedColors(bool withTransparent);
    void setStandardColors(bool withTransparent);
    void setGreyColors(bool withTransparent);
    int colorSet() const { return m_colorSet; }

    void addColor(int index, const QColor &color, const QString &name);
    void insertColor(int index, const QColor &color, const QString &name, bool userColor);

    // Entries without the "More..." entry.
    int colorCount() const;
    QColor colorAt(int index) const;
    int indexOfColor(const QColor &color) const;
    void setCurrentColor(const QColor &color);
    QColor currentColor() const;

    void setMoreEntryEnabled(bool enabled);
    bool isMoreEntryEnabled() const { return m_moreEntry; }

    void addUserColor(const QColor &color);
    void refreshUserColors();
    void syncUserColors();
    std::vector<std::pair<int, QColor>> userColorEntries() const;
    static void clearUserColors();

    void showPopup() override;
    QSize sizeHint() const override;

signals:
    void activated(const QColor &color);
    void highlighted(const QColor &color);

private slots:
    void emitActivatedColor(int index);
    void emitHighlightedColor(int index);

private:
    void beginFill(int colorSet, bool withTransparent);
    void fillFromTable(
        int colorSet, bool withTransparent, void (*table)(QStringList &, std::vector<QColor> &));
    void appendColors(const QStringList &names, const std::vector<QColor> &colors);
    QString userColorText(int number) const;
    // The colour dialog; tests replace it.
    virtual QColor pickColor();

    int m_swatchBasis;
    QColor m_lastActivated;
    bool m_moreEntry = false;
    int m_colorSet = NoSet;
};

} // namespace Tvl::Widgets
