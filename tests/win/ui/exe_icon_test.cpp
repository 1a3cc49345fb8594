// The exe's icon as the resources carry it: one image drawn for each size Windows asks for.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>

#include "res/resource.h"

namespace {

struct Resource {
    BYTE* data = nullptr;
    DWORD size = 0;
};

Resource FindInExe(LPCSTR type, int id) {
    HMODULE module = ::GetModuleHandleA(nullptr);
    HRSRC found = ::FindResourceA(module, MAKEINTRESOURCEA(id), type);
    if (!found) return {};
    return {static_cast<BYTE*>(::LockResource(::LoadResource(module, found))),
            ::SizeofResource(module, found)};
}

// The small and large icon sizes at 100 to 200 percent and the 256 of the largest views: a size
// without an image of its own is scaled from another one and comes out blurred.
TEST(ExeIcon, HasAnImageOfEachSizeItIsAskedFor) {
    const Resource group = FindInExe(RT_GROUP_ICON, IDR_MAINFRAME);
    ASSERT_NE(group.data, nullptr);
    static const BYTE kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (const int size : {16, 20, 24, 32, 40, 48, 64, 256}) {
        SCOPED_TRACE(size);
        const int id = ::LookupIconIdFromDirectoryEx(group.data, TRUE, size, size, LR_DEFAULTCOLOR);
        const Resource image = FindInExe(RT_ICON, id);
        ASSERT_NE(image.data, nullptr);
        if (size == 256) {
            // Windows expects the 256 image as a PNG; 8-bit RGBA keeps the alpha channel.
            ASSERT_GE(image.size, 26u);
            EXPECT_EQ(std::memcmp(image.data, kPng, sizeof kPng), 0);
            EXPECT_EQ(std::memcmp(image.data + 12, "IHDR", 4), 0);
            EXPECT_EQ(image.data[24], 8);
            EXPECT_EQ(image.data[25], 6);
        } else {
            // The smaller ones as DIBs, of 32 bits for the alpha channel.
            BITMAPINFOHEADER header;
            ASSERT_GE(image.size, sizeof header);
            std::memcpy(&header, image.data, sizeof header);
            EXPECT_EQ(header.biBitCount, 32);
            EXPECT_EQ(header.biCompression, static_cast<DWORD>(BI_RGB));
        }

        // Asked for no size, the image decodes to its own: the one the lookup was after.
        HICON icon =
            ::CreateIconFromResourceEx(image.data, image.size, TRUE, 0x00030000, 0, 0, LR_DEFAULTCOLOR);
        ASSERT_NE(icon, nullptr);
        ICONINFO info{};
        ASSERT_TRUE(::GetIconInfo(icon, &info));
        BITMAP bitmap{};
        EXPECT_NE(::GetObjectA(info.hbmColor, sizeof bitmap, &bitmap), 0);
        EXPECT_EQ(bitmap.bmWidth, size);
        EXPECT_EQ(bitmap.bmHeight, size);
        if (info.hbmColor) ::DeleteObject(info.hbmColor);
        ::DeleteObject(info.hbmMask);
        ::DestroyIcon(icon);
    }
}

}  // namespace
