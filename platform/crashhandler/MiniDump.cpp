#include "platform/crashhandler/MiniDump.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/procfs.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>

namespace Tvl::Util {

namespace {

constexpr std::uint64_t PageSize = 4096;
constexpr std::uint64_t MappingLimit = 64ull << 20;
constexpr std::uint64_t TotalLimit = 256ull << 20;
constexpr int MaxRegions = 8192;

// Static, so that the signal handler allocates nothing; a crash writes one dump at most.
char g_maps[4 << 20];
char g_notes[2 << 20];
char g_zeros[PageSize];

struct Region
{
    std::uint64_t start = 0;
    std::uint64_t end = 0;
    std::uint64_t fileOffset = 0;
    const char *path = nullptr;
    bool writable = false;
    bool executable = false;
    // What of it is written: [dataStart, dataStart + dataSize).
    std::uint64_t dataStart = 0;
    std::uint64_t dataSize = 0;
    std::uint64_t fileAt = 0;
    // The span of the dynamic linker's records in it, when there are any.
    std::uint64_t markLow = 0;
    std::uint64_t markHigh = 0;
};

Region g_regions[MaxRegions];

std::uint64_t alignUp(std::uint64_t value, std::uint64_t alignment)
{
    return (value + alignment - 1) / alignment * alignment;
}

bool writeAll(int fd, const void *data, std::uint64_t size)
{
    const char *at = static_cast<const char *>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, at, size);
        if (n <= 0)
            return false;
        at += n;
        size -= static_cast<std::uint64_t>(n);
    }
    return true;
}

bool writeZeros(int fd, std::uint64_t size)
{
    while (size > 0) {
        const std::uint64_t n = size < PageSize ? size : PageSize;
        if (!writeAll(fd, g_zeros, n))
            return false;
        size -= n;
    }
    return true;
}

// Memory of our own that may hold unreadable pages: what cannot be written is left as zeros,
// so the file keeps the layout its headers announce.
bool writeMemory(int fd, std::uint64_t start, std::uint64_t size)
{
    while (size > 0) {
        const std::uint64_t n = size < PageSize ? size : PageSize;
        // The system call itself: a sanitizer's write() would check the bytes it is handed.
        const auto written = static_cast<ssize_t>(
            ::syscall(SYS_write, fd, reinterpret_cast<const void *>(start), n));
        if (written < 0) {
            if (!writeZeros(fd, n))
                return false;
        } else if (static_cast<std::uint64_t>(written) < n) {
            if (!writeZeros(fd, n - static_cast<std::uint64_t>(written)))
                return false;
        }
        start += n;
        size -= n;
    }
    return true;
}

std::uint64_t readFile(const char *path, char *buffer, std::uint64_t capacity)
{
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    std::uint64_t size = 0;
    while (size < capacity) {
        const ssize_t n = ::read(fd, buffer + size, capacity - size);
        if (n <= 0)
            break;
        size += static_cast<std::uint64_t>(n);
    }
    ::close(fd);
    return size;
}

std::uint64_t parseHex(const char *&at)
{
    std::uint64_t value = 0;
    for (;; ++at) {
        const char c = *at;
        if (c >= '0' && c <= '9')
            value = value * 16 + static_cast<std::uint64_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            value = value * 16 + static_cast<std::uint64_t>(c - 'a' + 10);
        else
            return value;
    }
}

void skipField(const char *&at)
{
    while (*at != ' ' && *at != '\n' && *at != '\0')
        ++at;
    while (*at == ' ')
        ++at;
}

// "start-end perms offset dev inode   path" per line; the path's line end becomes its end.
int readMappings()
{
    const std::uint64_t size = readFile("/proc/self/maps", g_maps, sizeof g_maps - 1);
    g_maps[size] = '\0';
    int count = 0;
    const char *at = g_maps;
    while (*at != '\0' && count < MaxRegions) {
        char *line = const_cast<char *>(at);
        char *lineEnd = line;
        while (*lineEnd != '\n' && *lineEnd != '\0')
            ++lineEnd;
        const bool last = *lineEnd == '\0';
        *lineEnd = '\0';
        Region region;
        region.start = parseHex(at);
        ++at;
        region.end = parseHex(at);
        ++at;
        const bool readable = at[0] == 'r';
        region.writable = at[1] == 'w';
        region.executable = at[2] == 'x';
        skipField(at);
        region.fileOffset = parseHex(at);
        skipField(at);
        skipField(at);
        skipField(at);
        region.path = at;
        // Unreadable mappings and the kernel's pages whose reading can fault stay out.
        if (readable && region.end > region.start && std::strcmp(region.path, "[vvar]") != 0
            && std::strcmp(region.path, "[vsyscall]") != 0)
            g_regions[count++] = region;
        at = last ? lineEnd : lineEnd + 1;
    }
    return count;
}

std::uint64_t stackPointer(const void *context)
{
#if defined(__x86_64__)
    if (context)
        return static_cast<std::uint64_t>(
            static_cast<const ucontext_t *>(context)->uc_mcontext.gregs[REG_RSP]);
#endif
    (void)context;
    // The handler's own frame lies on the crashing thread's stack as well.
    return reinterpret_cast<std::uint64_t>(__builtin_frame_address(0));
}

void mark(int count, std::uint64_t address, std::uint64_t size)
{
    int low = 0;
    int high = count - 1;
    while (low <= high) {
        const int middle = (low + high) / 2;
        Region &r = g_regions[middle];
        if (address < r.start) {
            high = middle - 1;
        } else if (address >= r.end) {
            low = middle + 1;
        } else {
            if (r.markHigh == 0 || address < r.markLow)
                r.markLow = address;
            const std::uint64_t end = address + size < r.end ? address + size : r.end;
            if (end > r.markHigh)
                r.markHigh = end;
            return;
        }
    }
}

// The dynamic linker's list of loaded files, by which a debugger finds the libraries: each
// record and its file name, wherever the allocator put them.
void markLinkMaps(int count)
{
    int guard = 0;
    for (const link_map *map = _r_debug.r_map; map && guard < 65536; map = map->l_next, ++guard) {
        mark(count, reinterpret_cast<std::uint64_t>(map), sizeof(link_map));
        if (map->l_name)
            mark(count, reinterpret_cast<std::uint64_t>(map->l_name), std::strlen(map->l_name) + 1);
    }
}

// How much of each mapping goes into the file, in order of use to a debugger while the
// limits allow: the live part of the crashing stack; what the libraries keep of their own
// (writable and relocated read-only data of mapped files) and the kernel's code page; the
// first page of each mapped file (its ELF header, by which a debugger matches the file); the
// dynamic linker's records of the loaded files; then the rest of the writable memory, small
// mappings first.
void chooseContents(int count, std::uint64_t sp)
{
    std::uint64_t total = 0;
    const auto take = [&total](Region &r, std::uint64_t start, std::uint64_t size) {
        if (size > MappingLimit || total + size > TotalLimit)
            return;
        r.dataStart = start;
        r.dataSize = size;
        total += size;
    };
    for (int i = 0; i < count; ++i) {
        Region &r = g_regions[i];
        r.dataStart = r.start;
        r.dataSize = 0;
        if (sp >= r.start && sp < r.end) {
            const std::uint64_t from = sp / PageSize * PageSize;
            const std::uint64_t size = r.end - from;
            take(r, size > MappingLimit ? r.end - MappingLimit : from,
                size > MappingLimit ? MappingLimit : size);
        }
    }
    for (int i = 0; i < count; ++i) {
        Region &r = g_regions[i];
        const std::uint64_t size = r.end - r.start;
        const bool file = r.path[0] == '/';
        // Relocated read-only data lies right below the file's writable data.
        const Region *next = i + 1 < count ? &g_regions[i + 1] : nullptr;
        const bool relocated = next && next->writable && next->start == r.end
            && std::strcmp(next->path, r.path) == 0;
        const bool ownData
            = file && !r.executable && (r.writable || relocated || size <= (1u << 20));
        if (r.dataSize == 0 && (ownData || std::strcmp(r.path, "[vdso]") == 0))
            take(r, r.start, size);
    }
    for (int i = 0; i < count; ++i) {
        Region &r = g_regions[i];
        if (r.dataSize == 0 && r.path[0] == '/' && r.fileOffset == 0)
            take(r, r.start, PageSize < r.end - r.start ? PageSize : r.end - r.start);
    }
    markLinkMaps(count);
    for (int i = 0; i < count; ++i) {
        Region &r = g_regions[i];
        if (r.dataSize == 0 && r.markHigh > r.markLow) {
            const std::uint64_t from = r.markLow / PageSize * PageSize;
            const std::uint64_t to = alignUp(r.markHigh, PageSize);
            take(r, from, (to < r.end ? to : r.end) - from);
        }
    }
    // Small blocks first, where allocators keep their own records.
    for (const std::uint64_t limit : { std::uint64_t(1) << 20, MappingLimit }) {
        for (int i = 0; i < count; ++i) {
            Region &r = g_regions[i];
            if (r.dataSize == 0 && r.writable && r.end - r.start <= limit)
                take(r, r.start, r.end - r.start);
        }
    }
}

class NoteBuffer
{
public:
    bool add(std::uint32_t type, const void *desc, std::uint64_t size)
    {
        const std::uint64_t need = sizeof(Elf64_Nhdr) + 8 + alignUp(size, 4);
        if (m_size + need > sizeof g_notes)
            return false;
        Elf64_Nhdr header {};
        header.n_namesz = 5;
        header.n_descsz = static_cast<Elf64_Word>(size);
        header.n_type = type;
        std::memcpy(g_notes + m_size, &header, sizeof header);
        std::memcpy(g_notes + m_size + sizeof header, "CORE\0\0\0", 8);
        std::memcpy(g_notes + m_size + sizeof header + 8, desc, size);
        std::memset(g_notes + m_size + sizeof header + 8 + size, 0, alignUp(size, 4) - size);
        m_size += need;
        return true;
    }
    std::uint64_t size() const { return m_size; }

private:
    std::uint64_t m_size = 0;
};

void fillRegisters(elf_prstatus &status, const void *context)
{
#if defined(__x86_64__)
    if (!context)
        return;
    const greg_t *g = static_cast<const ucontext_t *>(context)->uc_mcontext.gregs;
    // The order of the kernel's user_regs_struct.
    const int order[] = { REG_R15, REG_R14, REG_R13, REG_R12, REG_RBP, REG_RBX, REG_R11, REG_R10,
        REG_R9, REG_R8, REG_RAX, REG_RCX, REG_RDX, REG_RSI, REG_RDI };
    for (int i = 0; i < 15; ++i)
        status.pr_reg[i] = static_cast<unsigned long>(g[order[i]]);
    status.pr_reg[15] = static_cast<unsigned long>(-1);
    status.pr_reg[16] = static_cast<unsigned long>(g[REG_RIP]);
    const auto segments = static_cast<unsigned long>(g[REG_CSGSFS]);
    status.pr_reg[17] = segments & 0xffff;
    status.pr_reg[18] = static_cast<unsigned long>(g[REG_EFL]);
    status.pr_reg[19] = static_cast<unsigned long>(g[REG_RSP]);
    status.pr_reg[20] = (segments >> 48) & 0xffff;
    unsigned long base = 0;
    // ARCH_GET_FS: the thread's TLS base, by which a debugger finds thread-local data.
    if (::syscall(SYS_arch_prctl, 0x1003, &base) == 0)
        status.pr_reg[21] = base;
#else
    (void)status;
    (void)context;
#endif
}

bool buildNotes(NoteBuffer &notes, int signalNumber, const void *context, int count)
{
    elf_prstatus status {};
    status.pr_info.si_signo = signalNumber;
    status.pr_cursig = static_cast<short>(signalNumber);
    status.pr_pid = static_cast<pid_t>(::syscall(SYS_gettid));
    status.pr_ppid = ::getppid();
    status.pr_pgrp = ::getpgrp();
    status.pr_sid = ::getsid(0);
    fillRegisters(status, context);
    if (!notes.add(NT_PRSTATUS, &status, sizeof status))
        return false;

    elf_prpsinfo info {};
    info.pr_sname = 'R';
    info.pr_uid = ::getuid();
    info.pr_gid = ::getgid();
    info.pr_pid = ::getpid();
    info.pr_ppid = ::getppid();
    info.pr_pgrp = ::getpgrp();
    info.pr_sid = ::getsid(0);
    char command[sizeof info.pr_psargs] = {};
    const std::uint64_t length = readFile("/proc/self/cmdline", command, sizeof command - 1);
    for (std::uint64_t i = 0; i + 1 < length; ++i)
        if (command[i] == '\0')
            command[i] = ' ';
    std::memcpy(info.pr_psargs, command, sizeof info.pr_psargs);
    const char *name = command;
    for (const char *c = command; *c != '\0' && *c != ' '; ++c)
        if (*c == '/')
            name = c + 1;
    for (std::size_t i = 0; i + 1 < sizeof info.pr_fname && name[i] != '\0' && name[i] != ' '; ++i)
        info.pr_fname[i] = name[i];
    if (!notes.add(NT_PRPSINFO, &info, sizeof info))
        return false;

    char auxv[4096];
    const std::uint64_t auxvSize = readFile("/proc/self/auxv", auxv, sizeof auxv);
    if (auxvSize > 0 && !notes.add(NT_AUXV, auxv, auxvSize))
        return false;

    // The files behind the mappings: count, page size, (start, end, page offset) each, then
    // the names.
    static char files[1 << 20];
    std::uint64_t entries = 0;
    for (int i = 0; i < count; ++i)
        entries += g_regions[i].path[0] == '/' ? 1 : 0;
    std::uint64_t size = 16 + entries * 24;
    if (size > sizeof files)
        return true;
    auto *words = reinterpret_cast<std::uint64_t *>(files);
    words[0] = entries;
    words[1] = PageSize;
    std::uint64_t k = 2;
    for (int i = 0; i < count; ++i) {
        const Region &r = g_regions[i];
        if (r.path[0] != '/')
            continue;
        words[k++] = r.start;
        words[k++] = r.end;
        words[k++] = r.fileOffset / PageSize;
    }
    for (int i = 0; i < count; ++i) {
        const Region &r = g_regions[i];
        if (r.path[0] != '/')
            continue;
        const std::uint64_t n = std::strlen(r.path) + 1;
        if (size + n > sizeof files)
            return true;
        std::memcpy(files + size, r.path, n);
        size += n;
    }
    notes.add(NT_FILE, files, size);
    return true;
}

} // namespace

MiniDump::MiniDump(int signalNumber, const void *context)
    : m_signal(signalNumber)
    , m_context(context)
{ }

MiniDump::~MiniDump() = default;

bool MiniDump::writeDump(const char *path)
{
    if (!path || path[0] == '\0')
        return false;
    const int count = readMappings();
    chooseContents(count, stackPointer(m_context));
    NoteBuffer notes;
    if (!buildNotes(notes, m_signal, m_context, count))
        return false;

    const std::uint64_t headers
        = sizeof(Elf64_Ehdr) + sizeof(Elf64_Phdr) * std::uint64_t(count + 1);
    std::uint64_t at = alignUp(headers + notes.size(), PageSize);
    for (int i = 0; i < count; ++i) {
        g_regions[i].fileAt = at;
        at += alignUp(g_regions[i].dataSize, PageSize);
    }

    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    Elf64_Ehdr header {};
    std::memcpy(header.e_ident, ELFMAG, SELFMAG);
    header.e_ident[EI_CLASS] = ELFCLASS64;
    header.e_ident[EI_DATA] = ELFDATA2LSB;
    header.e_ident[EI_VERSION] = EV_CURRENT;
    header.e_ident[EI_OSABI] = ELFOSABI_NONE;
    header.e_type = ET_CORE;
#if defined(__x86_64__)
    header.e_machine = EM_X86_64;
#elif defined(__aarch64__)
    header.e_machine = EM_AARCH64;
#endif
    header.e_version = EV_CURRENT;
    header.e_phoff = sizeof(Elf64_Ehdr);
    header.e_ehsize = sizeof(Elf64_Ehdr);
    header.e_phentsize = sizeof(Elf64_Phdr);
    header.e_phnum = static_cast<Elf64_Half>(count + 1);
    bool ok = writeAll(fd, &header, sizeof header);

    Elf64_Phdr note {};
    note.p_type = PT_NOTE;
    note.p_offset = headers;
    note.p_filesz = notes.size();
    note.p_align = 4;
    ok = ok && writeAll(fd, &note, sizeof note);
    for (int i = 0; i < count && ok; ++i) {
        const Region &r = g_regions[i];
        Elf64_Phdr load {};
        load.p_type = PT_LOAD;
        load.p_flags = PF_R | (r.writable ? PF_W : 0);
        load.p_offset = r.fileAt;
        // The stack's segment begins at the stack pointer's page: the rest is not live.
        load.p_vaddr = r.dataStart;
        load.p_filesz = r.dataSize;
        load.p_memsz = r.end - r.dataStart;
        load.p_align = PageSize;
        ok = writeAll(fd, &load, sizeof load);
    }
    ok = ok && writeAll(fd, g_notes, notes.size());
    ok = ok && writeZeros(fd, alignUp(headers + notes.size(), PageSize) - headers - notes.size());
    for (int i = 0; i < count && ok; ++i) {
        const Region &r = g_regions[i];
        ok = writeMemory(fd, r.dataStart, r.dataSize)
            && writeZeros(fd, alignUp(r.dataSize, PageSize) - r.dataSize);
    }
    ::close(fd);
    return ok;
}

} // namespace Tvl::Util
