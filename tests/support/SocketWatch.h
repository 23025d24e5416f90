#pragma once
// Watches the test process for network use: every socket() and getaddrinfo() call made through the C
// library by any code in the process (the game, the engine, the libraries under them, any thread) is
// counted, and the sockets open at a moment can be listed from /proc/self/fd.
namespace test {

/// socket() calls since the process started.
int SocketCalls();
/// getaddrinfo() calls since the process started.
int NameLookups();
/// File descriptors of this process that are sockets now.
int OpenSockets();

}  // namespace test
