/*
 * Reserves a block in the process that owns a window and copies bytes to and from it, holding the
 * process handle and the block until the destructor. Write and Read take offsets and check them
 * against the block's size, while ReadAt takes a raw address and leaves the check to the system. A
 * copy that moves fewer bytes than asked counts as failed.
 */
#include "testing/driver/remote_buffer_win.h"

#include <string>

#include "testing/driver/wizard_driver_win.h"

namespace wizard_driver {

namespace {

// A failed query gives false, the same as a process that does not run under WOW64.
bool IsWow64(HANDLE process) {
    BOOL wow = FALSE;
    return IsWow64Process(process, &wow) && wow;
}

}  // namespace

RemoteBuffer::RemoteBuffer(HWND window, std::size_t size) : size_(size) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid == 0) {
        throw DriverError("remote buffer: the window has no owner process");
    }
    process_ = OpenProcess(
        PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE | PROCESS_QUERY_INFORMATION, FALSE, pid);
    if (process_ == nullptr) {
        throw DriverError("remote buffer: cannot open process " + std::to_string(pid));
    }
    // The structures written there hold pointers, so both processes must use the same layout.
    if (IsWow64(process_) != IsWow64(GetCurrentProcess())) {
        // The destructor does not run when the constructor throws, so the failure paths close the
        // handle themselves.
        CloseHandle(process_);
        throw DriverError("remote buffer: process " + std::to_string(pid) + " has another pointer size");
    }
    base_ = VirtualAllocEx(process_, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (base_ == nullptr) {
        CloseHandle(process_);
        throw DriverError("remote buffer: cannot allocate memory in process " + std::to_string(pid));
    }
}

RemoteBuffer::~RemoteBuffer() {
    // MEM_RELEASE frees the whole reservation and requires size 0.
    VirtualFreeEx(process_, base_, 0, MEM_RELEASE);
    CloseHandle(process_);
}

void RemoteBuffer::Write(std::size_t offset, const void* data, std::size_t size) {
    SIZE_T done = 0;
    // Subtracting keeps offset + size from wrapping: in a block of 100 bytes, offset 90 leaves
    // room for 10.
    if (offset > size_ || size > size_ - offset ||
        !WriteProcessMemory(process_, Address(offset), data, size, &done) || done != size) {
        throw DriverError("remote buffer: write failed");
    }
}

void RemoteBuffer::Read(std::size_t offset, void* data, std::size_t size) const {
    if (offset > size_ || size > size_ - offset || !ReadAt(Address(offset), data, size)) {
        throw DriverError("remote buffer: read failed");
    }
}

bool RemoteBuffer::ReadAt(const void* address, void* data, std::size_t size) const {
    SIZE_T done = 0;
    return ReadProcessMemory(process_, address, data, size, &done) && done == size;
}

}  // namespace wizard_driver
