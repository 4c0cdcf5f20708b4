#pragma once
#include <string>

// An X server of the test's own (Xvfb), which the test may stop or end under the game while the
// suite's server stays up. Its display number is one that no other server of the machine may be
// reached by (see IsDisplayNumberFree).
class OwnXServer {
public:
    OwnXServer();
    ~OwnXServer() { End(); }
    OwnXServer(const OwnXServer&) = delete;
    OwnXServer& operator=(const OwnXServer&) = delete;

    // ":N", or "" when the server did not start.
    std::string Display() const { return _display.empty() ? "" : ":" + _display; }
    // Stops the server where it stands (SIGSTOP): its clients' connections stay open and
    // unanswered, as a frozen display's do. Continue lets it go on.
    void Stop();
    void Continue();
    void End();

private:
    // Starts Xvfb on ":number" and waits until it takes connections; false when it ended first
    // (another server took the number meanwhile).
    bool Start(int number);

    int _pid = 0;
    std::string _display;
};

// True when an X client given ":number" could reach no server: no lock file, no file socket and
// no abstract socket of that number. A server whose /tmp is not ours (another session's private
// one, a container's) shows only the abstract socket, which the X libraries try first: a server
// of ours started beside it, with its lock and its file socket, would never be reached.
bool IsDisplayNumberFree(int number);
