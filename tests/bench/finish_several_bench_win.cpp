// One Finish that stores 10 jobs beside ten Finishes of one, over 10 stored jobs, and a Finish that
// removes the jobs stored once that are over beside one that finds none, on the real registry
// (finish_several_bench.h, once_finish_bench.h). A program that prints figures, not a test. HKEY_CURRENT_USER
// is redirected to a scratch key for the run, so the user's own job list is not touched.
//
//   finish_several_bench [ROUNDS]   runs of each way (default 50)
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/finish_several_bench.h"
#include "bench/once_finish_bench.h"
#include "registry/registry_win.h"

namespace {

// HKEY_CURRENT_USER of this process redirected to a key of its own while it lives.
class ScratchUser {
public:
    ScratchUser() : path_("Software\\zrvxipg-bench\\" + std::to_string(::GetCurrentProcessId())) {
        if (::RegCreateKeyExA(HKEY_CURRENT_USER, path_.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_ALL_ACCESS, nullptr, &key_, nullptr) != ERROR_SUCCESS)
            key_ = nullptr;
        ok_ = key_ && ::RegOverridePredefKey(HKEY_CURRENT_USER, key_) == ERROR_SUCCESS;
    }
    ~ScratchUser() {
        ::RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
        if (key_)
            ::RegCloseKey(key_);
        ::RegDeleteTreeA(HKEY_CURRENT_USER, path_.c_str());
        ::RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\zrvxipg-bench");
    }
    ScratchUser(const ScratchUser&) = delete;
    ScratchUser& operator=(const ScratchUser&) = delete;

    bool Ok() const { return ok_; }

private:
    std::string path_;
    HKEY key_ = nullptr;
    bool ok_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    const ScratchUser scratch;
    if (!scratch.Ok()) {
        std::fprintf(stderr, "finish_several_bench: HKEY_CURRENT_USER could not be redirected\n");
        return 1;
    }
    const bool several =
        finish_bench::PrintComparison(reg::Win32Registry(), "the real registry", 10, 10, rounds);
    const bool once = once_bench::PrintOnceFinish(reg::Win32Registry(), "the real registry", rounds);
    return several && once ? 0 : 1;
}
