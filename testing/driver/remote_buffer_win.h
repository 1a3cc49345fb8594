// A block of memory in another process, for the control messages whose arguments are pointers that
// the system does not carry across processes (tree-view items, for one).
#pragma once

#include <windows.h>

#include <cstddef>

namespace wizard_driver {

class RemoteBuffer {
public:
    // Allocates size bytes in the process that owns window. Throws DriverError on failure, and
    // when that process's pointers do not have this process's size.
    RemoteBuffer(HWND window, std::size_t size);
    ~RemoteBuffer();
    RemoteBuffer(const RemoteBuffer&) = delete;
    RemoteBuffer& operator=(const RemoteBuffer&) = delete;

    // The block's address in the other process.
    void* Address(std::size_t offset = 0) const { return static_cast<char*>(base_) + offset; }
    void Write(std::size_t offset, const void* data, std::size_t size);
    void Read(std::size_t offset, void* data, std::size_t size) const;
    // Reads from any address of the other process; false when it cannot be read.
    bool ReadAt(const void* address, void* data, std::size_t size) const;

private:
    HANDLE process_ = nullptr;
    void* base_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace wizard_driver
