/*
 * Checks a candidate plug-in file before the dynamic loader maps it, so that a truncated or
 * foreign file is refused with a reason instead of faulting. The file is opened without blocking
 * and must be a regular file. Its ELF header must match the class, byte order and machine fixed at
 * compile time for this build. The whole program header table is then read, and every loadable or
 * dynamic segment must lie within the file's size. All bytes are read through ReadExactly, and
 * every offset is bounded through WithinFile.
 */
#include "platform/shared_object_check.h"

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include <lorquin/os/file_descriptor.h>

namespace Quenmoor {
namespace {

using Lorquin::FileDescriptor;

#if UINTPTR_MAX == UINT64_MAX
using ElfHeader = Elf64_Ehdr;
using ProgramHeader = Elf64_Phdr;
// The build's own pointer width picks the class, so a 64-bit player refuses a 32-bit library and
// the reverse.
constexpr unsigned char kElfClass = ELFCLASS64;
#else
using ElfHeader = Elf32_Ehdr;
using ProgramHeader = Elf32_Phdr;
constexpr unsigned char kElfClass = ELFCLASS32;
#endif

#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr unsigned char kElfData = ELFDATA2LSB;
#else
constexpr unsigned char kElfData = ELFDATA2MSB;
#endif

#if defined(__x86_64__)
constexpr std::uint16_t kElfMachine = EM_X86_64;
#elif defined(__i386__)
constexpr std::uint16_t kElfMachine = EM_386;
#elif defined(__aarch64__)
constexpr std::uint16_t kElfMachine = EM_AARCH64;
#elif defined(__arm__)
constexpr std::uint16_t kElfMachine = EM_ARM;
#elif defined(__riscv)
constexpr std::uint16_t kElfMachine = EM_RISCV;
#elif defined(__powerpc64__)
constexpr std::uint16_t kElfMachine = EM_PPC64;
#else
#error "the ELF machine number of this architecture is not known"
#endif

// Reads exactly `size` bytes at `offset`; false when the file holds fewer.
bool ReadExactly(int fd, void* buffer, std::size_t size, std::uint64_t offset) {
    auto* bytes = static_cast<unsigned char*>(buffer);
    while (size > 0) {
        const ssize_t got = pread(fd, bytes, size, static_cast<off_t>(offset));
        // A read cut short by a signal is retried; zero bytes means end of file, so a short file
        // returns false instead of looping forever.
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        bytes += got;
        size -= static_cast<std::size_t>(got);
        offset += static_cast<std::uint64_t>(got);
    }
    return true;
}

// Whether [offset, offset + size) lies within a file of `file_size` bytes,
// without overflowing.
bool WithinFile(std::uint64_t offset, std::uint64_t size, std::uint64_t file_size) {
    // Comparing against the room left avoids wrapping offset + size: with offset 10, size 2^64-5
    // and file 100, 2^64-5 > 90 refuses, where the sum would wrap to 5 and pass.
    return offset <= file_size && size <= file_size - offset;
}

bool Refuse(std::string* reason, const char* why) {
    if (reason) *reason = why;
    return false;
}

}  // namespace

bool IsLoadableSharedObject(const std::string& path, std::string* reason) {
    // A FIFO put in the file's place since it was found must not hold the
    // open until a writer comes; a regular file reads the same without
    // blocking mode.
    FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    // The reason is the system's text for errno.
    if (file.Get() < 0) return Refuse(reason, std::strerror(errno));
    struct stat status {};
    if (fstat(file.Get(), &status) != 0) return Refuse(reason, std::strerror(errno));
    if (!S_ISREG(status.st_mode)) return Refuse(reason, "not a regular file");
    const auto file_size = static_cast<std::uint64_t>(status.st_size);

    ElfHeader header{};
    if (!ReadExactly(file.Get(), &header, sizeof header, 0) ||
        std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) {
        return Refuse(reason, "not a shared library (no ELF header)");
    }
    if (header.e_ident[EI_CLASS] != kElfClass || header.e_ident[EI_DATA] != kElfData ||
        header.e_machine != kElfMachine) {
        return Refuse(reason, "a shared library for another kind of machine");
    }
    if (header.e_type != ET_DYN) return Refuse(reason, "not a shared library (wrong ELF type)");
    // The table is read straight into an array of ProgramHeader, so each entry must be exactly
    // that size.
    if (header.e_phnum == 0 || header.e_phentsize != sizeof(ProgramHeader)) {
        return Refuse(reason, "damaged shared library (bad program header table)");
    }
    // e_phnum is 16 bits, so this 64-bit product cannot overflow.
    const std::uint64_t table_size = std::uint64_t{header.e_phnum} * sizeof(ProgramHeader);
    if (!WithinFile(header.e_phoff, table_size, file_size)) {
        return Refuse(reason, "damaged shared library (program headers past the end of the file)");
    }
    std::vector<ProgramHeader> segments(header.e_phnum);
    if (!ReadExactly(file.Get(), segments.data(), table_size, header.e_phoff)) {
        return Refuse(reason, "damaged shared library (program headers cannot be read)");
    }
    bool any_loadable = false;
    for (const ProgramHeader& segment : segments) {
        // Only segments the loader maps or reads are bounded; other kinds such as notes are not
        // checked.
        if (segment.p_type != PT_LOAD && segment.p_type != PT_DYNAMIC) continue;
        // A loaded segment's file bytes must fit its memory image; the dynamic segment is not held
        // to this.
        if (segment.p_filesz > segment.p_memsz && segment.p_type == PT_LOAD) {
            return Refuse(reason, "damaged shared library (segment larger in the file than in memory)");
        }
        if (!WithinFile(segment.p_offset, segment.p_filesz, file_size)) {
            return Refuse(reason, "damaged shared library (a segment lies past the end of the file)");
        }
        any_loadable = any_loadable || segment.p_type == PT_LOAD;
    }
    // A file with a dynamic segment but no PT_LOAD has nothing to map.
    if (!any_loadable) return Refuse(reason, "damaged shared library (nothing to load)");
    return true;
}

}  // namespace Quenmoor
