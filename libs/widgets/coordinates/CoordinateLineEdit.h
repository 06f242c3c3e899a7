#pragma once

#include <QColor>
#include <QLineEdit>

class QAction;
class QMenu;
class QRegExpValidator;

namespace Tvl::Widgets {

// One coordinate component: a latitude or longitude in one of three angle notations, or a
// plain number with a unit. Fields of one group under the same parent switch notation
// together.
class CoordinateLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    enum ValueKind
    {
        Latitude = 1,
        Longitude = 2,
        PlainValue = 3
    };

    explicit CoordinateLineEdit(QWidget *parent = nullptr);
    CoordinateLineEdit(int format, int groupId, QWidget *parent = nullptr);
    ~CoordinateLineEdit() override;

    void setAngle(double degrees, bool isLatitude);
    void setValue(double value, const QString &unit);
    double value() const;
    // Zero, on a tinted background.
    void resetValue();
    void setFormat(int format, bool convert, bool propagate);
    void reformat(int fromFormat, int toFormat);

    int format() const { return m_format; }
    int valueKind() const { return m_valueKind; }
    int groupId() const { return m_groupId; }
    void setGroupId(int groupId) { m_groupId = groupId; }
    bool isMarked() const { return m_marked; }
    QMenu *formatMenu() const { return m_formatMenu; }
    // The trailing action that shows the format icon and opens the format menu.
    QAction *formatAction() const { return m_formatAction; }

protected:
    void focusOutEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void build();
    void installFormat(int format);
    void checkFormatEntry();
    void propagateFormat(int format);
    void openFormatMenu();
    void setMarked(bool marked);

    QMenu *m_formatMenu = nullptr;
    QAction *m_formatAction = nullptr;
    QAction *m_formatEntries[3] = {};
    int m_valueKind = Latitude;
    int m_format = 1;
    QChar m_decimalPoint;
    int m_groupId = 0;
    QString m_unit;
    QColor m_baseColor;
    QRegExpValidator *m_validator = nullptr;
    bool m_marked = false;
};

} // namespace Tvl::Widgets
