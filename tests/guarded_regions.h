// Memory that faults when read past: two readable regions, each followed
// by a page that cannot be touched, so that a test can place bytes right
// before it and see any read beyond them fail.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace sprdll_test {

// Two readable regions, each followed by a page that faults when touched.
class GuardedRegions {
public:
    GuardedRegions() {
#if defined(_WIN32)
        SYSTEM_INFO info;
        GetSystemInfo(&info);
        page_ = info.dwPageSize;
        base_ = static_cast<std::uint8_t*>(
            VirtualAlloc(nullptr, 4 * page_, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        DWORD old = 0;
        VirtualProtect(base_ + page_, page_, PAGE_NOACCESS, &old);
        VirtualProtect(base_ + 3 * page_, page_, PAGE_NOACCESS, &old);
#else
        page_ = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        void* p =
            mmap(nullptr, 4 * page_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        base_ = static_cast<std::uint8_t*>(p);
        mprotect(base_ + page_, page_, PROT_NONE);
        mprotect(base_ + 3 * page_, page_, PROT_NONE);
#endif
    }
    ~GuardedRegions() {
#if defined(_WIN32)
        VirtualFree(base_, 0, MEM_RELEASE);
#else
        munmap(base_, 4 * page_);
#endif
    }
    GuardedRegions(const GuardedRegions&) = delete;
    GuardedRegions& operator=(const GuardedRegions&) = delete;

    // One past the last readable byte of region 0 or 1.
    std::uint8_t* end(int region) const { return base_ + (2 * region + 1) * page_; }

private:
    std::size_t page_ = 0;
    std::uint8_t* base_ = nullptr;
};

}  // namespace sprdll_test
