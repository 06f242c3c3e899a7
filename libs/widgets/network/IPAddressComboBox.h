#pragma once

#include <QComboBox>

namespace Tvl::IO::Widgets {

// An editable choice of a local network address: the adaptors by name and address, or an
// address typed by hand.
class IPAddressComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit IPAddressComboBox(
        bool withAnyAdaptor, bool withLoopback = true, QWidget *parent = nullptr);

    void fillAdaptors(bool withAnyAdaptor, bool withLoopback);
    // Selects the entry of that address, else shows it as typed text.
    void setAddress(const QString &address);
    QString address() const;
};

} // namespace Tvl::IO::Widgets
