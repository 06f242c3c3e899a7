#include "widgets/network/IPAddressComboBox.h"

#include "widgets/network/NetworkLists.h"

namespace Tvl::IO::Widgets {

IPAddressComboBox::IPAddressComboBox(bool withAnyAdaptor, bool withLoopback, QWidget *parent)
    : QComboBox(parent)
{
    setEditable(true);
    fillAdaptors(withAnyAdaptor, withLoopback);
}

void IPAddressComboBox::fillAdaptors(bool withAnyAdaptor, bool withLoopback)
{
    clear();
    for (const Tvl::Widgets::AdaptorEntry &entry :
        Tvl::Widgets::networkAdaptorList(withAnyAdaptor, withLoopback))
        addItem(entry.first, entry.second);
}

void IPAddressComboBox::setAddress(const QString &address)
{
    const QString text = address.simplified();
    for (int i = 0; i < count(); ++i) {
        if (itemData(i).toString() == text) {
            setCurrentIndex(i);
            return;
        }
    }
    setEditText(text);
}

QString IPAddressComboBox::address() const
{
    const QString text = currentText();
    for (int i = 0; i < count(); ++i)
        if (itemText(i) == text)
            return itemData(i).toString();
    return text.simplified();
}

} // namespace Tvl::IO::Widgets
