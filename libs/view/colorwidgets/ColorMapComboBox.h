#pragma once

#include <QComboBox>

namespace Tvl::View {

class ColorMapCollection;

// Lists the maps of a collection by name, each with its gradient as icon; the name is
// also the item data.
class ColorMapComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit ColorMapComboBox(QWidget *parent = nullptr);

    // Refills without a signal, keeping the current map when it is still there.
    void fillFromCollection(const ColorMapCollection &collection);
    // Selects the map of exactly that name, else the first entry; a change is signalled.
    void setCurrentName(const QString &name);
    QString currentName() const;

    QSize sizeHint() const override;
};

} // namespace Tvl::View
