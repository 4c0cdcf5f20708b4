#include "support/OwnXServer.h"

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

bool IsDisplayNumberFree(int number) {
    const std::string n = std::to_string(number);
    if (access(("/tmp/.X" + n + "-lock").c_str(), F_OK) == 0) return false;
    if (access(("/tmp/.X11-unix/X" + n).c_str(), F_OK) == 0) return false;
    // The network namespace's Unix sockets, their names last: "@name" for an abstract one.
    std::ifstream sockets("/proc/net/unix");
    const std::string abstract = " @/tmp/.X11-unix/X" + n;
    std::string line;
    while (std::getline(sockets, line))
        if (line.size() >= abstract.size() &&
            line.compare(line.size() - abstract.size(), abstract.size(), abstract) == 0)
            return false;
    return true;
}

OwnXServer::OwnXServer() {
    for (int number = 0, tries = 0; number < 1000 && tries < 20; ++number) {
        if (!IsDisplayNumberFree(number)) continue;
        ++tries;
        if (Start(number)) return;
    }
}

bool OwnXServer::Start(int number) {
    int ready[2];
    if (pipe(ready) != 0) return false;
    const std::string display = ":" + std::to_string(number);
    _pid = fork();
    if (_pid == 0) {
        close(ready[0]);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, 1);
        dup2(quiet, 2);
        const std::string fd = std::to_string(ready[1]);
        execlp("Xvfb", "Xvfb", display.c_str(), "-displayfd", fd.c_str(), "-noreset", "-nolisten", "tcp", "-screen",
            "0", "1024x768x24", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(ready[1]);
    // The server writes its number once it takes connections, then a newline in a write of its
    // own: the pipe stays open until that has come too, or the server's second write fails and it
    // ends ("Cannot write display number").
    pollfd wait{ready[0], POLLIN, 0};
    std::string said;
    char part[16];
    ssize_t got = 0;
    while (said.find('\n') == std::string::npos && poll(&wait, 1, 120000) == 1 &&
           (got = read(ready[0], part, sizeof part)) > 0)
        said.append(part, size_t(got));
    close(ready[0]);
    if (said.find('\n') != std::string::npos) {
        _display = said.substr(0, said.find('\n'));
        return true;
    }
    End();
    return false;
}

void OwnXServer::Stop() {
    if (_pid > 0) kill(_pid, SIGSTOP);
}

void OwnXServer::Continue() {
    if (_pid > 0) kill(_pid, SIGCONT);
}

void OwnXServer::End() {
    if (_pid <= 0) return;
    kill(_pid, SIGTERM);
    // A stopped server takes the termination only once it goes on.
    kill(_pid, SIGCONT);
    waitpid(_pid, nullptr, 0);
    _pid = 0;
}
