#pragma once

#include "platform/hs2/IHs2Kit.h"

#include <memory>

namespace Tvl::Platform {

// The kit's library "Hs2readr_64", loaded by name with its functions resolved; where it is
// missing every call fails and errorString says "not available on this system".
class Hs2KitLibrary : public IHs2Kit
{
public:
    Hs2KitLibrary();
    ~Hs2KitLibrary() override;
    Hs2KitLibrary(const Hs2KitLibrary &) = delete;
    Hs2KitLibrary &operator=(const Hs2KitLibrary &) = delete;

    bool isAvailable() const override;
    QString errorString() const override;
    int openHs2File(const QByteArray &latin1Path) override;
    void closeHs2File() override;
    bool readHs2RecordEx(int recordIndex, char *buffer) override;
    bool writeHs2FlagsEx(int recordIndex, const char *flags) override;
    bool updateHs2File() override;

private:
    struct Functions;

    std::unique_ptr<Functions> m_functions;
};

} // namespace Tvl::Platform
