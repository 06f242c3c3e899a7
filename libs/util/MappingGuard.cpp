#include "util/MappingGuard.h"

#include "util/log/ProcessLog.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <utility>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace Tvl::Util {

#ifdef Q_OS_UNIX
namespace {

// The guarded ranges, read by the bus-error handler: fixed slots and atomics only.
struct Slot
{
    std::atomic<bool> used { false };
    std::atomic<std::uintptr_t> begin { 0 };
    std::atomic<std::uintptr_t> end { 0 };
    // Address of the first lost byte; 0 while none is.
    std::atomic<std::uintptr_t> lost { 0 };
};

constexpr int slotCount = 1024;
Slot g_slots[slotCount];
std::uintptr_t g_pageSize = 4096;
struct sigaction g_previous { };
std::mutex g_installing;

void forward(int signal, siginfo_t *info, void *context)
{
    if ((g_previous.sa_flags & SA_SIGINFO) != 0 && g_previous.sa_sigaction != nullptr) {
        g_previous.sa_sigaction(signal, info, context);
    } else if (g_previous.sa_handler == SIG_DFL || (g_previous.sa_flags & SA_SIGINFO) != 0) {
        ::signal(signal, SIG_DFL);
        ::raise(signal);
    } else if (g_previous.sa_handler != SIG_IGN) {
        g_previous.sa_handler(signal);
    } else if (info != nullptr && info->si_code > 0) {
        // Ignored, a fault would only repeat for ever; the kernel ends the process for it.
        // One another program sent stays ignored.
        ::signal(signal, SIG_DFL);
        ::raise(signal);
    }
}

void onBusError(int signal, siginfo_t *info, void *context)
{
    const auto at = reinterpret_cast<std::uintptr_t>(info->si_addr);
    for (Slot &slot : g_slots) {
        if (!slot.used.load(std::memory_order_acquire))
            continue;
        const std::uintptr_t begin = slot.begin.load(std::memory_order_acquire);
        const std::uintptr_t end = slot.end.load(std::memory_order_acquire);
        if (at < begin || at >= end)
            continue;
        // The faulting page and all after it: a file cut shorter has lost them all, and one
        // replacement costs one signal rather than one per page.
        const std::uintptr_t page = at & ~(g_pageSize - 1);
        const std::uintptr_t last = (end + g_pageSize - 1) & ~(g_pageSize - 1);
        if (::mmap(reinterpret_cast<void *>(page), last - page, PROT_READ | PROT_WRITE,
                MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0)
            == MAP_FAILED)
            break;
        const std::uintptr_t lost = page < begin ? begin : page;
        std::uintptr_t known = slot.lost.load(std::memory_order_relaxed);
        while ((known == 0 || lost < known)
            && !slot.lost.compare_exchange_weak(known, lost, std::memory_order_release)) { }
        return;
    }
    forward(signal, info, context);
}

// Installed with the first guard, and again when a later handler (a crash reporter) took the
// signal over; what was there before gets every bus error outside the guarded ranges.
void installHandler()
{
    const std::lock_guard<std::mutex> lock(g_installing);
    struct sigaction current { };
    ::sigaction(SIGBUS, nullptr, &current);
    if ((current.sa_flags & SA_SIGINFO) != 0 && current.sa_sigaction == onBusError)
        return;
    g_pageSize = std::uintptr_t(::sysconf(_SC_PAGESIZE));
    struct sigaction action { };
    action.sa_sigaction = onBusError;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    ::sigaction(SIGBUS, &action, &g_previous);
}

int takeSlot(std::uintptr_t begin, std::uintptr_t end)
{
    for (int i = 0; i < slotCount; ++i) {
        bool expected = false;
        if (g_slots[i].used.load(std::memory_order_relaxed)
            || !g_slots[i].used.compare_exchange_strong(expected, true))
            continue;
        g_slots[i].lost.store(0, std::memory_order_relaxed);
        g_slots[i].begin.store(begin, std::memory_order_release);
        g_slots[i].end.store(end, std::memory_order_release);
        return i;
    }
    // All taken: the mapping goes unguarded, as before.
    return -1;
}

} // namespace
#endif

MappingGuard::MappingGuard(const void *begin, qint64 size, const QString &path, qint64 fileOffset)
    : m_begin(begin)
    , m_path(path)
    , m_fileOffset(fileOffset)
{
#ifdef Q_OS_UNIX
    if (begin == nullptr || size <= 0)
        return;
    installHandler();
    const auto at = reinterpret_cast<std::uintptr_t>(begin);
    m_slot = takeSlot(at, at + std::uintptr_t(size));
#else
    Q_UNUSED(size);
#endif
}

MappingGuard::~MappingGuard()
{
    release();
}

MappingGuard::MappingGuard(MappingGuard &&other) noexcept
    : m_slot(std::exchange(other.m_slot, -1))
    , m_begin(std::exchange(other.m_begin, nullptr))
    , m_path(std::move(other.m_path))
    , m_fileOffset(other.m_fileOffset)
    , m_reported(std::exchange(other.m_reported, false))
{ }

MappingGuard &MappingGuard::operator=(MappingGuard &&other) noexcept
{
    if (this != &other) {
        release();
        m_slot = std::exchange(other.m_slot, -1);
        m_begin = std::exchange(other.m_begin, nullptr);
        m_path = std::move(other.m_path);
        m_fileOffset = other.m_fileOffset;
        m_reported = std::exchange(other.m_reported, false);
    }
    return *this;
}

void MappingGuard::release()
{
#ifdef Q_OS_UNIX
    if (m_slot >= 0) {
        // Seen now, so that a loss is named also when the owner never asked.
        lostAt();
        Slot &slot = g_slots[m_slot];
        slot.begin.store(0, std::memory_order_release);
        slot.end.store(0, std::memory_order_release);
        slot.used.store(false, std::memory_order_release);
    }
#endif
    m_slot = -1;
    m_begin = nullptr;
    m_reported = false;
}

qint64 MappingGuard::lostAt() const
{
#ifdef Q_OS_UNIX
    if (m_slot < 0)
        return -1;
    const std::uintptr_t lost = g_slots[m_slot].lost.load(std::memory_order_acquire);
    if (lost == 0)
        return -1;
    const qint64 at = qint64(lost - reinterpret_cast<std::uintptr_t>(m_begin));
    if (!m_reported) {
        m_reported = true;
        ProcessLog::error(QStringLiteral("%1 changed while in use (cut shorter, or its disk went "
                                         "away): its bytes from %2 on could not be had")
                              .arg(m_path)
                              .arg(m_fileOffset + at));
    }
    return at;
#else
    return -1;
#endif
}

} // namespace Tvl::Util
