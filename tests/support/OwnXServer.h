#pragma once
#include <string>

// An X server of the test's own (Xvfb), which the test may stop or end under the game while the
// suite's server stays up. -displayfd: the server picks a free display itself.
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
    int _pid = 0;
    std::string _display;
};
