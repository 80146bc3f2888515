#pragma once
// The heap in 2 MB pages.
//
// A large run touches its heap a 4 KB page at a time: every first touch is a
// page fault, and in a virtual machine every address the TLB misses costs a
// walk through two page tables. From this call on the allocator takes its new
// memory from the system in regions aligned to 2 MB and marked for huge
// pages (madvise), so the kernel maps them 2 MB at a time. A region's touched
// 2 MB page is resident whole: a run's peak grows by a few megabytes.
//
// Defined with the programs' allocator (it is compiled into each program
// that links cvx_malloc): with tcmalloc it switches the allocator's system
// source once and returns true; with any other allocator it does nothing and
// returns false. Memory already taken stays as it is.

namespace foundation {

bool UseHugePagesForHeap();

}  // namespace foundation
