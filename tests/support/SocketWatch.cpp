/*
 * Counts calls to two C library functions by defining them here, then passes each call on
 * unchanged. The atomic counters only grow, so a test for one stretch of code compares readings
 * from before and after it.
 */
#include "support/SocketWatch.h"

#include <dlfcn.h>
#include <netdb.h>
#include <sys/socket.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <system_error>

namespace {
std::atomic<int> sockets{0};
std::atomic<int> lookups{0};

template <class F>
F Next(const char* name) {
    // RTLD_NEXT skips this binary's own definition; finding that one again would make the wrapper
    // call itself without end.
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}
}  // namespace

// The test binary's own definitions come first in symbol lookup, so every library's calls pass here.
extern "C" int socket(int domain, int type, int protocol) {
    ++sockets;
    static const auto real = Next<int (*)(int, int, int)>("socket");
    return real(domain, type, protocol);
}

extern "C" int getaddrinfo(const char* node, const char* service, const struct addrinfo* hints,
                           struct addrinfo** res) {
    ++lookups;
    static const auto real =
        Next<int (*)(const char*, const char*, const struct addrinfo*, struct addrinfo**)>("getaddrinfo");
    return real(node, service, hints, res);
}

namespace test {

int SocketCalls() { return sockets.load(); }

int NameLookups() { return lookups.load(); }

int OpenSockets() {
    int n = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it("/proc/self/fd", ec), end; !ec && it != end;
         it.increment(ec)) {
        // Kept apart from ec, so a descriptor whose link cannot be read is skipped without ending
        // the loop.
        std::error_code linkError;
        const std::string target = std::filesystem::read_symlink(it->path(), linkError).string();
        if (!linkError && target.rfind("socket:", 0) == 0) ++n;
    }
    return n;
}

}  // namespace test
